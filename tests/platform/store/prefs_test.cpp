/*
 * Runs the key-value store Prefs against real files in a temporary folder made for each test.
 * Prefs is reached through static calls, so the open store and its commit listener belong to the
 * whole process and the fixture resets both after each test. Several tests close and reopen the
 * store so that the values they check come from disk rather than memory. Others kill a forked
 * writer, plant damaged bytes or compare files byte by byte to pin down what may change on disk.
 * Failures arrive as StoreError, whose wasRecovered() separates a store that was replaced from one
 * left alone.
 */
#include "platform/store/prefs.hpp"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using zv::Prefs;
using zv::StoreError;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zv-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // buffer, and pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The listener goes first: a test may have installed one that captures its local variables
        // by reference, and those are gone by now. The store is closed before its files are
        // deleted.
        Prefs::setCommitListener(nullptr);
        Prefs::close();
        fs::remove_all(dir);
    }

    // Replaces the whole file. The temporary stream is destroyed at the end of the statement, so
    // the bytes are flushed before the next call looks at them.
    static void writeFile(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Opens at the end so that tellg() gives the size, then rewinds and reads everything at once.
    // The file must exist, because a failed stream reports -1 as its size.
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    // Tests plant and inspect the database through this path, so it must match the file name Prefs
    // uses inside the folder it is given.
    fs::path db() const { return dir / "progress.db"; }

    fs::path dir;
};

TEST_F(PrefsTest, ValuesSurviveReopenAndKeepTheirKind) {
    // Neither "new" nor "folder" exists yet, so open() has to create both levels.
    Prefs::open(dir / "new" / "folder");
    EXPECT_EQ(Prefs::getFilePath(), dir / "new" / "folder" / "progress.db");
    Prefs::setInt("level1", 3);
    // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit an
    // int literal.
    Prefs::setInt("level2", -2147483647 - 1);
    Prefs::setString("RATED", "Y");
    // An empty string is a value of its own and must not come back as an absent key.
    Prefs::setString("empty", "");
    Prefs::setInt("SOUND", 1);
    Prefs::setInt("SOUND", 0);  // replaces, never duplicates
    Prefs::close();

    Prefs::open(dir / "new" / "folder");
    EXPECT_EQ(Prefs::getInt("level1"), 3);
    EXPECT_EQ(Prefs::getInt("level2"), -2147483647 - 1);
    // The default 7 differs from the stored 0, so a lost entry would show up instead of passing by
    // chance.
    EXPECT_EQ(Prefs::getInt("SOUND", 7), 0);
    EXPECT_EQ(Prefs::getString("RATED"), "Y");
    EXPECT_EQ(Prefs::getString("empty"), "");
    EXPECT_TRUE(Prefs::hasKey("empty"));

    // Absent keys read as the default; a key read as the other kind has no value of that kind.
    EXPECT_EQ(Prefs::getInt("level9"), 0);
    EXPECT_EQ(Prefs::getInt("level9", 5), 5);
    EXPECT_FALSE(Prefs::hasKey("level9"));
    EXPECT_EQ(Prefs::getString("level9"), std::nullopt);
    EXPECT_EQ(Prefs::getInt("RATED", -1), -1);
    EXPECT_EQ(Prefs::getString("level1"), std::nullopt);

    // Writing the other kind replaces value and kind.
    Prefs::setString("level1", "three");
    // The int 3 stored earlier must be gone; if it were still kept beside the string, this would
    // return 3 instead of the default.
    EXPECT_EQ(Prefs::getInt("level1", -1), -1);
    EXPECT_EQ(Prefs::getString("level1"), "three");

    const auto entries = Prefs::list();
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.key);
    // Byte order puts capitals before small letters. SOUND appears once although it was written
    // twice, and the indexes 1 and 3 used below depend on this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"RATED", "SOUND", "empty", "level1", "level2"}));
    // std::get throws when the variant holds the other type, so these two lines check the kind as
    // well as the value.
    EXPECT_EQ(std::get<int>(entries[1].value), 0);
    EXPECT_EQ(std::get<std::string>(entries[3].value), "three");
}

// Reads come from memory: what the store read at open and wrote since, in the table's byte order.
TEST_F(PrefsTest, ReadsSeeTheStoreAsOpenedAndEveryWriteSince) {
    Prefs::open(dir);
    Prefs::setInt("b", 1);
    Prefs::close();
    Prefs::open(dir);
    // The keys are written against their sorted order, so insertion order cannot pass. The first
    // is a two-byte UTF-8 letter starting with 0xC3, which comes last only if bytes compare as
    // unsigned.
    for (const char* key : {"\xc3\xa9", "Z", "a"}) Prefs::setInt(key, 2);
    Prefs::setString("b", "two");
    std::vector<std::string> keys;
    for (const auto& e : Prefs::list()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Z", "a", "b", "\xc3\xa9"}));
    EXPECT_EQ(Prefs::getString("b"), "two");
    Prefs::close();
    ASSERT_TRUE(Prefs::openCopyOf(dir));
    EXPECT_EQ(Prefs::getString("b"), "two") << "a copy reads the values it copied";
    EXPECT_EQ(Prefs::list().size(), 4u);
}

TEST_F(PrefsTest, SqlLookingKeysAndValuesAreStoredLiterally) {
    // Quotes, comment marks, pattern wildcards, a line break and non-ASCII letters would each go
    // wrong if keys were pasted into SQL text or matched as patterns.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE prefs; --", "level1' OR '1'='1", "%", "_", "\"quoted\"", "a\nb", "ключ"};
    Prefs::open(dir);
    Prefs::setInt("level1", 2);
    // Each key stores the next key as its value and the last wraps round to the first, (6 + 1) % 7
    // = 0, so every string is tried both as key and as value.
    for (std::size_t i = 0; i < keys.size(); ++i) Prefs::setString(keys[i], keys[(i + 1) % keys.size()]);
    Prefs::close();

    Prefs::open(dir);
    EXPECT_EQ(Prefs::getInt("level1"), 2);
    EXPECT_FALSE(Prefs::hasKey("level"));  // "%" and "_" are no wildcards
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Prefs::getString(keys[i]), keys[(i + 1) % keys.size()]) << keys[i];
    // Seven odd keys plus level1 make eight entries: none was merged with another and none removed
    // the rest.
    EXPECT_EQ(Prefs::list().size(), keys.size() + 1);
}

TEST_F(PrefsTest, WriteIsOnDiskWhenTheWriterIsKilledRightAfterIt) {
    int ready[2];
    // The pipe lets the parent wait until both writes have returned in the child; killing it
    // earlier would prove nothing.
    ASSERT_EQ(pipe(ready), 0);
    // Only the child opens the store. The parent's Prefs stays closed, so its later open() has
    // nothing but the files to read from.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::open(dir);
        Prefs::setInt("level7", 3);
        Prefs::setString("RATED", "Y");
        const char byte = 'w';
        [[maybe_unused]] auto n = write(ready[1], &byte, 1);
        pause();  // killed here, the store never closed
        _exit(0);
    }
    // With the parent's own write end closed, read() returns 0 if the child dies early, and the
    // assertion fails instead of the test hanging.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush or close
    // the store.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::open(dir);
    EXPECT_EQ(Prefs::getInt("level7"), 3);
    EXPECT_EQ(Prefs::getString("RATED"), "Y");
}

TEST_F(PrefsTest, ACopyShowsTheLoggedWritesAndChangesNothingOnDisk) {
    // A writer killed before closing leaves its last writes in the write-ahead log only.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::open(dir);
        Prefs::setInt("level7", 3);
        // The child kills itself once setInt has returned, so this test needs no pipe to time the
        // signal.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // SQLite normally folds the log into the database and removes it on a clean close, so its
    // presence shows that the store was never closed.
    ASSERT_TRUE(fs::exists(dir / "progress.db-wal"));
    // Both files are recorded before the copy is opened, since the copy must include the log's
    // contents yet leave database and log as they were.
    const std::string fileBefore = readFile(db()), logBefore = readFile(dir / "progress.db-wal");

    ASSERT_TRUE(Prefs::openCopyOf(dir));
    EXPECT_EQ(Prefs::getInt("level7"), 3);
    EXPECT_TRUE(Prefs::getFilePath().empty());
    // The copy accepts writes, but they must stay in it: SOUND is looked up in the real store at
    // the end.
    Prefs::setInt("SOUND", 1);
    Prefs::close();
    EXPECT_EQ(readFile(db()), fileBefore);
    EXPECT_EQ(readFile(dir / "progress.db-wal"), logBefore);

    Prefs::open(dir);
    EXPECT_FALSE(Prefs::hasKey("SOUND"));
}

TEST_F(PrefsTest, ACopyOfNothingIsAnEmptyStore) {
    // The false result says that nothing was copied, yet a store is open and usable afterwards.
    EXPECT_FALSE(Prefs::openCopyOf(dir));
    EXPECT_TRUE(Prefs::isOpen());
    EXPECT_TRUE(Prefs::list().empty());
    // Unreadable bytes give the same empty store as a missing file. Unlike open(), this neither
    // throws nor moves the file aside.
    writeFile(db(), "not a database at all, not at all");
    EXPECT_FALSE(Prefs::openCopyOf(dir));
    EXPECT_TRUE(Prefs::list().empty());
    EXPECT_EQ(readFile(db()), "not a database at all, not at all");
}

// One kind of unreadable database. The name becomes the suffix of the generated test, and bytes is
// a std::string because the content may hold NUL bytes.
struct DamagedCase {
    const char* name;
    std::string bytes;
};

// Adds GetParam() to the same temporary folder fixture, so each test below runs once per
// DamagedCase.
class PrefsDamagedTest : public PrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsDamagedTest, IsKeptAsideAndANewStoreIsStarted) {
    const std::string bytes = GetParam().bytes;
    writeFile(db(), bytes);
    // The log belongs to the damaged database and has to move with it, so it must turn up beside
    // the kept copy under that copy's name plus "-wal".
    writeFile(dir / "progress.db-wal", "old log");

    try {
        // This call throws and still leaves a store open: the exception is a report that the old
        // data was set aside.
        Prefs::open(dir);
        FAIL() << "a damaged store must be reported";
    } catch (const StoreError& e) {
        ASSERT_TRUE(e.wasRecovered());
        const fs::path kept = e.damagedCopy();
        const std::string message = e.what();
        EXPECT_NE(message.find(db().string()), std::string::npos) << message;
        EXPECT_NE(message.find(kept.string()), std::string::npos) << message;
        EXPECT_NE(message.find("new"), std::string::npos) << message;
        EXPECT_EQ(kept.parent_path(), dir);
        // rfind with position 0 can match only at the start, so this is a prefix test. The rest of
        // the name is left open.
        EXPECT_EQ(kept.filename().string().rfind("progress.db.damaged-", 0), 0u);
        EXPECT_EQ(readFile(kept), bytes);
        EXPECT_EQ(readFile(kept.string() + "-wal"), "old log");
    }

    // The new store is open, empty and keeps what is written to it.
    ASSERT_TRUE(Prefs::isOpen());
    EXPECT_TRUE(Prefs::list().empty());
    Prefs::setInt("level1", 1);
    // Reopening without an exception shows that the replacement is a sound database on disk and
    // not just a store in memory.
    Prefs::close();
    Prefs::open(dir);
    EXPECT_EQ(Prefs::getInt("level1"), 1);
}

TEST_P(PrefsDamagedTest, ASecondDamageKeepsTheFirstCopy) {
    writeFile(db(), GetParam().bytes);
    EXPECT_THROW(Prefs::open(dir), StoreError);
    // The first open() left its replacement store open although it threw, so that store is closed
    // before its file is overwritten.
    Prefs::close();
    writeFile(db(), "second");
    EXPECT_THROW(Prefs::open(dir), StoreError);

    std::vector<std::string> kept;
    // Collects the kept databases only; log and shared-memory files carry the same prefix and are
    // skipped by their suffix.
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().rfind("progress.db.damaged-", 0) == 0 &&
            f.path().string().find("-wal") == std::string::npos &&
            f.path().string().find("-shm") == std::string::npos)
            kept.push_back(readFile(f.path()));
    // Directory order is unspecified and the names are not compared, so both lists are sorted
    // before the contents are matched.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {GetParam().bytes, "second"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

// Text lacks the SQLite signature altogether. BrokenHeader has the 16 signature bytes followed by
// 4080 junk bytes, 4096 in total; the explicit length keeps the NUL that ends the signature.
INSTANTIATE_TEST_SUITE_P(Files, PrefsDamagedTest,
                         ::testing::Values(DamagedCase{"Text", std::string(5000, 'x')},
                                           DamagedCase{"BrokenHeader", std::string("SQLite format 3\0", 16) +
                                                                           std::string(4080, '\x7f')}),
                         [](const auto& p) { return std::string(p.param.name); });

// Reading opens nothing for writing: no folder, no file, no log is made, and a damaged store stays put.
TEST_F(PrefsTest, ReadingChangesNothingOnDisk) {
    Prefs::openForReading(dir / "nothing");
    EXPECT_TRUE(Prefs::list().empty());
    EXPECT_FALSE(fs::exists(dir / "nothing"));

    Prefs::open(dir);
    Prefs::setInt("level1", 3);
    Prefs::close();
    Prefs::openForReading(dir);
    EXPECT_EQ(Prefs::getInt("level1"), 3);
    EXPECT_THROW(Prefs::setInt("level1", 1), StoreError);
    Prefs::close();

    // The 16-byte signature and then 200 junk bytes, so the file looks like a database until more
    // of it is read.
    writeFile(db(), std::string("SQLite format 3") + '\0' + std::string(200, 'x'));
    const std::string damaged = readFile(db());
    EXPECT_THROW(Prefs::openForReading(dir), StoreError);
    EXPECT_EQ(readFile(db()), damaged);
    // The database is the only entry: no damaged copy, no log and no replacement store was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedIsLeftAlone) {
    // A non-empty folder stands where the database file should be. Opening fails, but this is not
    // damage, so nothing may be moved or replaced.
    fs::create_directories(db() / "inside");
    try {
        Prefs::open(dir);
        FAIL() << "opening must fail";
    } catch (const StoreError& e) {
        EXPECT_FALSE(e.wasRecovered());
        EXPECT_NE(std::string(e.what()).find(db().string()), std::string::npos) << e.what();
    }
    // Contrast with a recovered store, where the exception leaves a new store open.
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_TRUE(fs::is_directory(db() / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PrefsTest, AStoreFromANewerGameIsLeftAlone) {
    Prefs::open(dir);
    Prefs::setInt("level1", 3);
    Prefs::close();
    // Read after close(), when the file is no longer in use by the store, so the edited bytes can
    // be written back whole.
    std::string bytes = readFile(db());
    ASSERT_GT(bytes.size(), 64u);
    // SQLite stores this number big-endian at offsets 60 to 63, so index 63 is its lowest byte.
    bytes[63] = 9;  // the layout version in the file header, as a later game would write it
    writeFile(db(), bytes);

    try {
        Prefs::open(dir);
        FAIL() << "opening must fail";
    } catch (const StoreError& e) {
        EXPECT_FALSE(e.wasRecovered()) << e.what();
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Prefs::isOpen());
    // A newer store is intact data, so it must not be treated as damaged: the bytes stay exactly
    // as written above.
    EXPECT_EQ(readFile(db()), bytes);
}

TEST_F(PrefsTest, UseWhileClosedThrowsInsteadOfDroppingWrites) {
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_THROW(Prefs::setInt("level1", 3), StoreError);
    // Reads throw too; returning the default here would make a closed store look like an empty
    // one.
    EXPECT_THROW(Prefs::getInt("level1"), StoreError);
    Prefs::openInMemory();
    Prefs::setInt("level1", 3);
    EXPECT_EQ(Prefs::getInt("level1"), 3);
    EXPECT_TRUE(Prefs::getFilePath().empty());
    Prefs::openInMemory();  // a fresh one each time
    EXPECT_FALSE(Prefs::hasKey("level1"));
}

// The browser copies the store's files to lasting storage after every committed write: a copy
// taken then holds that write. A failed write and a store in memory ask for no copy.
TEST_F(PrefsTest, TheCommitListenerRunsAfterEachWriteIsOnDisk) {
    const fs::path copies = dir / "copies";
    int calls = 0;
    // Set before open() and kept across the later opens. Each call copies the files into a folder
    // named after its number, so the state after every commit can be checked later.
    Prefs::setCommitListener([&] {
        ++calls;
        const fs::path to = copies / std::to_string(calls);
        fs::create_directories(to);
        // The log is copied along with the database because a fresh write may so far be in the log
        // only.
        for (const char* f : {"progress.db", "progress.db-wal"})
            if (fs::exists(dir / f)) fs::copy_file(dir / f, to / f);
        EXPECT_EQ(Prefs::getInt("level1"), calls);  // the store can be read from the listener
    });
    Prefs::open(dir);
    Prefs::setInt("level1", 1);
    Prefs::setInt("level1", 2);
    Prefs::openInMemory();
    Prefs::setInt("level1", 9);
    Prefs::openForReading(dir);
    EXPECT_THROW(Prefs::setInt("level1", 9), StoreError);
    Prefs::close();
    // Four writes were tried, but only the two to the store on disk count. The in-memory write and
    // the refused one must not reach the listener.
    ASSERT_EQ(calls, 2);
    for (int n = 1; n <= 2; ++n) {
        // Copy 1 must hold 1 and copy 2 must hold 2, which fails if the listener ran before its
        // write was in the files.
        ASSERT_TRUE(Prefs::openCopyOf(copies / std::to_string(n)));
        EXPECT_EQ(Prefs::getInt("level1"), n);
    }
}

TEST_F(PrefsTest, DefaultDataDirFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate what getenv returned. After
    // this the two pointers serve only to tell whether a variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    // nullopt means unset, which differs from set but empty. Only an absolute path is taken; the
    // empty and the relative value fall back to HOME just like the unset one.
    const struct {
        std::optional<std::string> xdg;
        fs::path expected;
    } cases[] = {
        {(dir / "xdg").string(), dir / "xdg" / "zorvane"},
        {std::nullopt, dir / "home" / ".local" / "share" / "zorvane"},
        {"", dir / "home" / ".local" / "share" / "zorvane"},
        {"relative/path", dir / "home" / ".local" / "share" / "zorvane"},
    };
    setenv("HOME", (dir / "home").c_str(), 1);
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Prefs::defaultDataDir(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_FALSE(fs::exists(c.expected)) << "only opening the store makes the folder";
    }
    // Without HOME the user's entry in the password database names the home folder.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(Prefs::defaultDataDir(), fs::path(me->pw_dir) / ".local" / "share" / "zorvane");

    // A variable that was unset before is unset again rather than left empty, so later tests see
    // the environment they started with.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace

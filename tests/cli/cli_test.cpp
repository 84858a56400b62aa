// The zorvane executable's command line, run as a player or a tool would run it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_zorvane.hpp"

namespace {

using zorvane::testing::runZorvane;

// Standard output and standard error together, as a player sees them.
struct Result {
    // Stays -1 only until run() fills it in, so an unfilled Result cannot pass for the 0, 1 or 2
    // these tests expect.
    int code = -1;
    std::string out;
};

// Joins both streams into one text, so an exact match on out also shows that nothing extra was
// printed on either. Tests that must tell the streams apart, or start the program as another user,
// call runZorvane directly.
Result run(const std::string& args) {
    auto r = runZorvane(args);
    return {r.code, r.all()};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name differs between processes but not between tests of one process, so a test
        // starts with an empty folder only because TearDown removed the one before.
        dir_ = std::filesystem::temp_directory_path() / ("zv_cli_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // No trailing space is added: callers put one before the command, and a test may lengthen the
    // path instead, as with "/data".
    std::string dataDir() const { return "--data-dir " + dir_.string(); }
    std::filesystem::path dir_;
};

TEST_F(CliTest, AValueWrittenByOneProcessIsReadByTheNext) {
    EXPECT_EQ(run(dataDir() + " prefs set level7 3").code, 0);
    Result get = run(dataDir() + " prefs get level7");
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, "3\n");
}

// As a player without write permission: the values can be read, a write is refused, nothing changes.
TEST_F(CliTest, AStoreThePlayerCannotWriteCanStillBeRead) {
    ASSERT_EQ(run(dataDir() + " prefs set level3 2").code, 0);
    ASSERT_EQ(run(dataDir() + " prefs set-string BallSelected red").code, 0);
    std::string asReader;
    if (::geteuid() == 0) {
        // Root writes anywhere: read as the unprivileged user instead.
        if (!zorvane::testing::haveTool("setpriv")) GTEST_SKIP() << "needs setpriv to drop root";
        // Clearing the supplementary groups too keeps the reader from gaining access through a
        // group that root belongs to.
        asReader = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    namespace fs = std::filesystem;
    // These calls replace the whole mode, leaving the folder 0555 and the file 0444. Execute
    // permission is still needed to reach files in the folder, and without write permission the
    // reader cannot create side files there. Both sets above have to run before this.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "progress.db",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Taken after the last permitted write, so any later change of the time comes from the
    // reader's commands.
    const auto before = fs::last_write_time(dir_ / "progress.db");

    auto list = zorvane::testing::runZorvane(dataDir() + " prefs list", asReader);
    EXPECT_EQ(list.code, 0) << list.all();
    // level3 was stored first but is listed second: the order follows the key, with capitals
    // before small letters. Strings are quoted and integers are bare.
    EXPECT_EQ(list.out, "BallSelected \"red\"\nlevel3 2\n");
    auto get = zorvane::testing::runZorvane(dataDir() + " prefs get level3", asReader);
    EXPECT_EQ(get.code, 0) << get.all();
    EXPECT_EQ(get.out, "2\n");
    auto set = zorvane::testing::runZorvane(dataDir() + " prefs set level3 3", asReader);
    EXPECT_NE(set.code, 0);
    EXPECT_NE(set.err.find("progress.db"), std::string::npos) << set.err;

    EXPECT_EQ(fs::last_write_time(dir_ / "progress.db"), before);
    // SQLite's write-ahead log and shared-memory files, which even a read can create beside a
    // database.
    for (const char* left : {"progress.db-wal", "progress.db-shm"})
        EXPECT_FALSE(fs::exists(dir_ / left)) << left;
    // Removing files needs write permission on their folder, so without this TearDown would fail
    // for an ordinary user. The checks above are EXPECTs and carry on after a failure, and the
    // skip returns before the mode is changed, so the folder is not left read-only.
    fs::permissions(dir_, fs::perms::owner_all);
}

TEST_F(CliTest, BadArgumentsPrintUsageAndExitWithTwo) {
    // The lone "--data-dir" follows the complete one from dataDir(), so it is the second
    // occurrence that lacks its value.
    for (const char* args : {"bogus-command", "prefs", "prefs set level7 three", "--data-dir", "screenshot --size 12"}) {
        Result r = run(dataDir() + " " + args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args << "\n" << r.out;
    }
}

TEST_F(CliTest, AMistakeIsCalledByItsName) {
    struct Case {
        const char* args;
        const char* expected;
    };
    // The unknown option is also tried after valid ones, which must not hide it, and "-3" must be
    // read as a bad level rather than an option. nan needs its own case because each ordered
    // comparison with it is false, so a test for "below 0 or above 600" would let it through. 1e39
    // is beyond the largest float, about 3.4e38, while 1e30 fits in a float and must still be
    // refused.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--fullscreen --bogus", "unknown option '--bogus'"},
        {"bogus-command", "unknown command 'bogus-command'"},
        {"play-level 1 --bogus", "unknown option '--bogus'"},
        {"solve 1 --bogus", "unknown option '--bogus'"},
        {"solve -3", "not a level number: -3"},
        {"screenshot --scene Splash --bogus", "unknown option '--bogus'"},
        {"screenshot --scene Splash --out", "--out needs a value"},
        {"check-scenes --bogus", "unknown option '--bogus'"},
        {"screenshot --scene Splash --at nan --out x.png", "--at needs seconds between 0 and 600"},
        {"screenshot --scene Splash --at inf --out x.png", "--at needs seconds between 0 and 600"},
        {"play-level 1 --shot 1e30,1e30", "--shot needs DX,DY in world units"},
        {"play-level 1 --shot -1e20,0", "--shot needs DX,DY in world units"},
        {"play-level 1 --shot nan,0", "--shot needs DX,DY in world units"},
        {"screenshot --level 1 --shot 0,1e39 --out x.png", "--shot needs DX,DY in world units"},
        {"play --bogus", "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        Result r = run(dataDir() + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(CliTest, VersionIsPrintedAloneAndTouchesNothing) {
    // Points at a subfolder that SetUp did not make. Its absence afterwards shows that the store
    // was not opened, which dir_ itself could not show because it already exists.
    Result r = run(dataDir() + "/data --version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, std::string("zorvane ") + ZORVANE_VERSION + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(CliTest, CheckScenesNamesTheFileAndThePlaceOfEachProblem) {
    struct Case {
        const char* file;
        const char* body;
        const char* expected;
    };
    // Each expected text gives the file, the JSON path of the faulty value, the object and the
    // reason. In the last case the path leads to the child B, while the object named is its parent
    // A.
    const Case cases[] = {
        {"unknown_component.json", R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "unknown_component.json: /objects/0/components/0/type (object 'A'): unknown component type 'NoSuchThing'"},
        {"unknown_field.json", R"({"version": 1, "objects": [{"name": "Cam", "components": [{"type": "Camera", "orthoSize": 5}]}]})",
         "unknown_field.json: /objects/0/components/0/orthoSize (object 'Cam'): component 'Camera' has no field 'orthoSize'"},
        {"dangling.json",
         R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "B", "template": "no_such_template"}]}]})",
         "dangling.json: /objects/0/children/0/template (object 'A'): template 'no_such_template' could not be loaded"},
    };
    for (const Case& c : cases) {
        std::filesystem::path f = dir_ / c.file;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the program reads it.
        std::ofstream(f) << c.body;
        Result r = run("check-scenes " + f.string());
        // Bad content exits with 1, which keeps it apart from the 2 given for bad arguments.
        EXPECT_EQ(r.code, 1) << c.file;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
}

// One file's failure, whatever it is, is that file's error: the rest are still checked and counted.
TEST_F(CliTest, CheckScenesGoesOnPastEveryKindOfBadFileAndSumsUp) {
    const char* good = R"({"version": 1, "objects": [{"name": "A"}]})";
    std::ofstream(dir_ / "good1.json") << good;
    // 1e400 is well-formed JSON but exceeds the range of a double, about 1.8e308, so the parser
    // fails on the number and not on the syntax.
    std::ofstream(dir_ / "huge_number.json")
        << R"({"version": 1, "objects": [{"name": "A", "rotation": 1e400}]})";
    std::ofstream(dir_ / "good2.json") << good;
    std::filesystem::create_directories(dir_ / "folder.json");
    std::string args = "check-scenes";
    // good2.json comes after the bad files, so it is counted only if the check carries on past
    // them. missing.json is never created.
    for (const char* f : {"good1.json", "huge_number.json", "folder.json", "missing.json", "good2.json"})
        args.append(" ").append((dir_ / f).string());
    // Reading /dev/zero never reaches an end, so it has to be refused by its file type before its
    // content is read. It is the sixth path, and with good1 and good2 valid the summary is "2 of
    // 6".
    Result r = run(args + " /dev/zero");
    EXPECT_EQ(r.code, 1);
    for (const char* expected :
         {"huge_number.json: not valid JSON at byte", "number overflow parsing '1e400'",
          "folder.json: is a directory", "missing.json: no such file", "/dev/zero: is not a regular file",
          "2 of 6 files are valid"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

TEST_F(CliTest, EveryShippedSceneAndTemplateLoads) {
    Result r = run("check-scenes");
    EXPECT_EQ(r.code, 0) << r.out;
}

}  // namespace

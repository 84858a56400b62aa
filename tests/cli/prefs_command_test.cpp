/*
 * Calls runPrefsCommand inside the test process and checks its exit code and what it writes to the
 * two streams it is given. The fixture's run() empties the streams and passes a data folder inside
 * a fresh temporary one. Values travel from one call to the next only through the store in that
 * folder, because each command has to close the process-wide zv::Prefs before it returns.
 */
#include "cli/commands.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/store/prefs.hpp"

namespace fs = std::filesystem;
using namespace zorvane::cli;

namespace {

class PrefsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zv-prefs-cmd-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable string, and
        // the pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The streams hold the output of the latest call only. The "data" folder is not made in
    // advance, so a test can tell whether a command created it.
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return runPrefsCommand(args, dir / "data", out, err);
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(PrefsCommandTest, SetGetAndListRoundTrip) {
    EXPECT_EQ(run({"set", "level113", "3"}), kPrefsOk);
    EXPECT_EQ(run({"set", "SOUND", "-1"}), kPrefsOk);
    EXPECT_EQ(run({"set", "SOUND", "1"}), kPrefsOk);
    EXPECT_EQ(run({"set-string", "RATED", "Y"}), kPrefsOk);
    EXPECT_EQ(run({"set-string", "two words", "say \"hi\"\n"}), kPrefsOk);
    EXPECT_EQ(out.str(), "");

    EXPECT_EQ(run({"get", "level113"}), kPrefsOk);
    EXPECT_EQ(out.str(), "3\n");
    EXPECT_EQ(run({"get", "RATED"}), kPrefsOk);
    EXPECT_EQ(out.str(), "Y\n");

    EXPECT_EQ(run({"list"}), kPrefsOk);
    // Sorted by key, with the second SOUND value replacing the first. A key with a space is
    // quoted, and quotes and newlines are escaped so that each entry stays on one line; get prints
    // the bare value instead.
    EXPECT_EQ(out.str(), "RATED \"Y\"\nSOUND 1\nlevel113 3\n\"two words\" \"say \\\"hi\\\"\\n\"\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(zv::Prefs::isOpen());
}

TEST_F(PrefsCommandTest, GetOfAnAbsentKeyPrintsNoValue) {
    ASSERT_EQ(run({"set", "level5", "0"}), kPrefsOk);
    EXPECT_EQ(run({"get", "level5"}), kPrefsOk);   // a skipped level: present with 0
    EXPECT_EQ(out.str(), "0\n");
    EXPECT_EQ(run({"get", "level6"}), kPrefsNotSet);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("\"level6\""), std::string::npos) << err.str();
}

TEST_F(PrefsCommandTest, BadArgumentsPrintUsageAndTouchNothing) {
    // 2147483648 is one more than the largest 32-bit int, so it must be refused and not wrapped to
    // a negative number.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"lsit"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "level1"},
        {"set", "level1", "three"},
        {"set", "level1", "3.5"},
        {"set", "level1", "2147483648"},
        {"set", "level1", ""},
        {"set", "", "1"},
        {"set-string", "RATED"},
    };
    for (const auto& args : cases) {
        std::string shown;
        // The brackets make an empty argument visible in a failure message, as in [set][level1][].
        for (const auto& a : args) shown += "[" + a + "]";
        EXPECT_EQ(run(args), kPrefsUsage) << shown;
        EXPECT_NE(err.str().find("usage: zorvane prefs"), std::string::npos) << shown;
        EXPECT_EQ(out.str(), "") << shown;
    }
    // Holds only if the arguments are checked before the store is opened, since opening it creates
    // the folder.
    EXPECT_FALSE(fs::exists(dir / "data"));
}

TEST_F(PrefsCommandTest, StoreErrorsExitWithOne) {
    // A damaged store is kept aside and reported; the command did not act on it.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "progress.db") << std::string(4096, 'z');
    EXPECT_EQ(run({"set", "level1", "3"}), kPrefsStoreError);
    EXPECT_NE(err.str().find("progress.db.damaged-"), std::string::npos) << err.str();
    EXPECT_FALSE(zv::Prefs::isOpen());
    // The damaged file has been moved out of the way, so the next command starts with an empty
    // store and succeeds.
    EXPECT_EQ(run({"list"}), kPrefsOk);
    EXPECT_EQ(out.str(), "");

    // A data folder that cannot be made.
    std::ofstream(dir / "file") << "x";
    // run() is tied to dir / "data", so this call goes to the command directly and clears the
    // streams itself. A regular file as the parent folder makes creation fail even for root, which
    // a read-only folder would not.
    out.str("");
    err.str("");
    EXPECT_EQ(runPrefsCommand({"list"}, dir / "file" / "data", out, err), kPrefsStoreError);
    EXPECT_NE(err.str().find((dir / "file").string()), std::string::npos) << err.str();
}

} // namespace

// `zorvane solve` as a tool runs it: bad arguments, a missing level, and a found solution that
// `zorvane play-level` replays to the same result without touching saved progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "run_zorvane.hpp"

namespace {

using levels_test::Ran;

// Callers that parse the output as JSON pass false, since a message from standard error mixed into
// it would break the parse. Callers that look for error text pass true.
Ran run(const std::string& args, bool withErrors) {
    return levels_test::runZorvane(args, withErrors);
}

// The search, the store lookup and the replay are separate processes that share one data
// directory, so a win saved by any of them would be seen by the next.
class SolveCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("zv_solve_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dataDir() const { return "--data-dir " + dir_.string(); }
    std::filesystem::path dir_;
};

TEST_F(SolveCommand, BadArgumentsAndMissingLevelsAreErrors) {
    struct Case {
        const char* args;
        int code;
        const char* says;
    };
    // A worker count of 0 is refused as a usage error, while 100000 is accepted with a message
    // about the cores. That last run then still ends with 1, because level 99 does not exist.
    for (const Case& c :
         {Case{"solve", 2, "usage"}, Case{"solve two", 2, "usage"}, Case{"solve 2 --workers 0", 2, "usage"},
          Case{"solve 99", 1, "no level 99"}, Case{"solve 99 --workers 100000", 1, "cores here; using"}}) {
        Ran r = run(dataDir() + " " + c.args, true);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(SolveCommand, ItsShotsReplayWithPlayLevelAndProgressIsUntouched) {
    Ran solved = run(dataDir() + " solve 2 --json", false);
    ASSERT_EQ(solved.code, 0) << solved.out;
    // With exceptions off, bad JSON yields a discarded value that is not an object, so the next
    // check fails and shows the output.
    nlohmann::json s = nlohmann::json::parse(solved.out, nullptr, false);
    ASSERT_TRUE(s.is_object()) << solved.out;
    EXPECT_EQ(s["level"], 2);
    ASSERT_TRUE(s["won"].get<bool>()) << solved.out;
    // The search played many wins, but saved none.
    EXPECT_NE(run(dataDir() + " prefs get level2", true).out.find("no value is stored"), std::string::npos);

    // The replay has to follow the store check above: play-level saves a win, and level2 would
    // then hold a value in this same directory.
    std::ostringstream args;
    args << dataDir() << " play-level 2 --json";
    for (const auto& shot : s["shots"])
        args << " --shot " << shot[0].get<double>() << "," << shot[1].get<double>();
    nlohmann::json replay = nlohmann::json::parse(run(args.str(), false).out, nullptr, false);
    ASSERT_TRUE(replay.is_object()) << args.str();
    EXPECT_EQ(replay["result"], "won");
    EXPECT_EQ(replay["stars"], s["stars"]);
}

}  // namespace

// The recorded solutions of the shipped levels (assets/solutions.json), replayed through
// `zorvane play-level` as a player's input would come: each still wins, with the recorded stars.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_zorvane.hpp"

namespace {

struct Recorded {
    int level = 0;
    int stars = 0;
    std::vector<std::string> shots;  // "DX,DY" as play-level takes them
};

nlohmann::json readSolutions() {
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/solutions.json");
    if (!in) return nlohmann::json::array();
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<Recorded> recordedSolutions() {
    std::vector<Recorded> out;
    nlohmann::json all = readSolutions();
    if (!all.is_array()) return out;
    for (const auto& j : all) {
        Recorded r;
        r.level = j.value("level", 0);
        r.stars = j.value("stars", 0);
        for (const auto& s : j.value("shots", nlohmann::json::array())) {
            std::ostringstream text;
            text << s.at(0).get<double>() << "," << s.at(1).get<double>();
            r.shots.push_back(text.str());
        }
        out.push_back(r);
    }
    return out;
}

std::string runJson(const std::string& args) {
    return levels_test::runZorvane(args, false).out;
}

class SolutionReplay : public ::testing::TestWithParam<Recorded> {};

TEST_P(SolutionReplay, WinsWithTheRecordedStars) {
    const Recorded& r = GetParam();
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zv_replay_" + std::to_string(::getpid()) + "_" + std::to_string(r.level));
    std::string args = "--data-dir " + dir.string() + " play-level " + std::to_string(r.level) + " --json";
    for (const std::string& s : r.shots) args += " --shot " + s;
    std::string out = runJson(args);
    std::filesystem::remove_all(dir);
    nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << args << "\n" << out;
    EXPECT_EQ(j.value("result", ""), "won") << args << "\n" << out;
    EXPECT_EQ(j.value("stars", -1), r.stars) << args << "\n" << out;
    EXPECT_EQ(j.value("thrown", -1), static_cast<int>(r.shots.size())) << args << "\n" << out;
    // A win is saved: the level's key holds the stars (what opens the next level).
    EXPECT_EQ(j.value("stored", nlohmann::json()), nlohmann::json(r.stars)) << args << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SolutionReplay, ::testing::ValuesIn(recordedSolutions()),
                         [](const ::testing::TestParamInfo<Recorded>& p) {
                             return "LEVEL" + std::to_string(p.param.level);
                         });

TEST(Solutions, EveryForestLevelOfTheFirstBlockHasAWinningRecord) {
    std::set<int> levels;
    for (const Recorded& r : recordedSolutions()) {
        EXPECT_GE(r.stars, 1) << "level " << r.level;
        EXPECT_FALSE(r.shots.empty()) << "level " << r.level;
        levels.insert(r.level);
    }
    for (int level = 1; level <= 12; ++level)
        EXPECT_TRUE(levels.count(level)) << "no solution for level " << level;
}

// Level 213 gives two balls for its two builds and never offers the extra ball: one build down
// and the second ball thrown into the sand is a loss, not the narrow loss that brings the offer.
TEST(Solutions, Level213OneBottleShortIsLostWithoutTheExtraBallOffer) {
    std::vector<std::string> shots;
    for (const Recorded& r : recordedSolutions())
        if (r.level == 213) shots = r.shots;
    ASSERT_EQ(shots.size(), 2u) << "level 213 is won with one ball for each of its builds";
    std::string out = runJson("play-level 213 --json --shot " + shots[0] + " --shot -0.8,0.8");
    nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << out;
    EXPECT_EQ(j.value("count", -1), 1) << out;
    EXPECT_EQ(j.value("result", ""), "lost") << out;
}

// Level 223's far bottle is reached by a ball that rolls for about eight seconds: its recorded
// shots win there and only there. The same scene played under another level's number keeps the
// usual timing (the ball removed 7 s after the throw), and the same shots leave that bottle standing.
TEST(Solutions, Level223IsWonOnlyWithItsLongerFlightLimit) {
    std::vector<std::string> shots;
    for (const Recorded& r : recordedSolutions())
        if (r.level == 223) shots = r.shots;
    ASSERT_FALSE(shots.empty()) << "no solution for level 223";
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/scenes/LEVEL223.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    constexpr int kUsual = 923;  // no level of the game: the usual timing
    bool renumbered = false;
    for (auto& o : scene["objects"])
        if (o.value("template", "") == "level_panels") {
            o["overrides"]["GameManager"]["components"]["GameManager"]["currentLevel"] = kUsual;
            renumbered = true;
        }
    ASSERT_TRUE(renumbered) << "LEVEL223 has no level controller to renumber";
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zv_timing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ("LEVEL" + std::to_string(kUsual) + ".json")) << scene.dump();
    std::string played;
    for (const std::string& s : shots) played += " --shot " + s;
    ::setenv("ZORVANE_EXTRA_SCENES", dir.c_str(), 1);
    nlohmann::json usual = nlohmann::json::parse(
        runJson("play-level " + std::to_string(kUsual) + " --json" + played), nullptr, false);
    nlohmann::json own = nlohmann::json::parse(runJson("play-level 223 --json" + played), nullptr, false);
    ::unsetenv("ZORVANE_EXTRA_SCENES");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(usual.is_object() && own.is_object());
    EXPECT_EQ(own.value("result", ""), "won") << own;
    EXPECT_NE(usual.value("result", ""), "won") << usual;
    EXPECT_EQ(usual.value("count", -1), own.value("count", -1) - 1) << "only the far bottle should stay up\n"
                                                                    << usual;
}

}  // namespace

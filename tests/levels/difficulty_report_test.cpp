// The committed difficulty report (assets/difficulty.json, written with the shots of
// assets/solutions.json by tools/levelgen/record.py) against the difficulty each world promises,
// and a recomputation that shows the committed figures are current.
//
// A world's bounds apply once all of its levels exist: those of each level's place in it (easy
// openings, hard closings, the tolerance of its half) and those of the world as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/level_stats.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"
#include "progress/progress_rules.hpp"
#include "run_zorvane.hpp"

namespace zorvane {
namespace {

constexpr const char* kRecord = "re-record with tools/levelgen/record.py";

std::map<int, nlohmann::json> readByLevel(const char* file) {
    std::map<int, nlohmann::json> out;
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/" + file);
    nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (all.is_array())
        for (const auto& j : all) out[j.value("level", 0)] = j;
    return out;
}

bool shipped(int level) {
    return std::filesystem::exists(std::string(ZORVANE_SOURCE_DIR) + "/assets/scenes/" +
                                   getLevelSceneName(level) + ".json");
}

std::vector<int> shippedLevels(std::string_view world) {
    std::vector<int> out;
    for (int level : getWorldLevels(world))
        if (shipped(level)) out.push_back(level);
    return out;
}

// Spearman's rank correlation, ties given their average rank.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    auto ranks = [](const std::vector<double>& v) {
        std::vector<size_t> idx(v.size());
        for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::sort(idx.begin(), idx.end(), [&](size_t x, size_t y) { return v[x] < v[y]; });
        std::vector<double> r(v.size());
        for (size_t i = 0; i < idx.size();) {
            size_t j = i;
            while (j + 1 < idx.size() && v[idx[j + 1]] == v[idx[i]]) ++j;
            for (size_t k = i; k <= j; ++k) r[idx[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
            i = j + 1;
        }
        return r;
    };
    std::vector<double> ra = ranks(a), rb = ranks(b);
    double n = static_cast<double>(a.size()), ma = 0, mb = 0;
    for (size_t i = 0; i < ra.size(); ++i) ma += ra[i] / n, mb += rb[i] / n;
    double cov = 0, va = 0, vb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - ma) * (rb[i] - mb);
        va += (ra[i] - ma) * (ra[i] - ma);
        vb += (rb[i] - mb) * (rb[i] - mb);
    }
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0.0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

TEST(DifficultyReport, RankCorrelationOfAFallingSeriesWithTiesIsStronglyNegative) {
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {0.4, 0.3, 0.2, 0.1}), -1.0);
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {0.1, 0.2, 0.3, 0.4}), 1.0);
    // Ties share their rank: a flat tail neither helps nor hurts as much as a falling one.
    double tied = rankCorrelation({1, 2, 3, 4, 5}, {0.3, 0.2, 0.0, 0.0, 0.0});
    EXPECT_LT(tied, -0.8);
    EXPECT_GT(tied, -1.0);
}

TEST(DifficultyReport, EveryShippedLevelHasAReportAndAThreeStarSolution) {
    std::map<int, nlohmann::json> report = readByLevel("difficulty.json");
    std::map<int, nlohmann::json> solutions = readByLevel("solutions.json");
    for (int level : getLevelsInPlayOrder()) {
        if (!shipped(level)) {
            EXPECT_FALSE(report.count(level)) << "a report for level " << level << ", which does not exist";
            continue;
        }
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(report.count(level)) << "no report; " << kRecord;
        ASSERT_TRUE(solutions.count(level)) << "no solution; " << kRecord;
        const nlohmann::json& r = report[level];
        EXPECT_EQ(r.value("world", ""), getWorldCode(level));
        EXPECT_EQ(r.value("shown", 0), getDisplayedLevelNumber(level));
        EXPECT_EQ(r.value("grid", 0), static_cast<int>(firstPullGrid().size())) << kRecord;
        EXPECT_EQ(r.value("gridWins", -1),
                  static_cast<int>(r.value("winningPulls", nlohmann::json::array()).size()));
        // The recorded solution wins three stars, and no win needs more shots than it has.
        EXPECT_EQ(solutions[level].value("stars", 0), 3);
        int shots = static_cast<int>(solutions[level].value("shots", nlohmann::json::array()).size());
        EXPECT_GE(r.value("fewestShots", 0), 1);
        EXPECT_LE(r.value("fewestShots", 0), r.value("fewestShotsThreeStars", 0));
        EXPECT_LE(r.value("fewestShotsThreeStars", 0), shots);
    }
}

// What each world promises the player.
struct WorldBounds {
    const char* code;
    int firstLevels;    // opening levels a random pull must often win
    int lastLevels;     // closing levels a random pull must rarely win
    int multiShotFrom;  // from this place in the world (0-based) on, a third need two shots
    std::string name() const { return code; }
};

class WorldDifficulty : public ::testing::TestWithParam<WorldBounds> {};

// The bounds of each level's place in its world, once all of the world's levels exist.
TEST_P(WorldDifficulty, EachLevelKeepsTheBoundsOfItsPlace) {
    const WorldBounds& b = GetParam();
    const std::vector<int> levels = getWorldLevels(b.code);
    if (shippedLevels(b.code) != levels) GTEST_SKIP() << "world " << b.code << " is not complete yet";
    std::map<int, nlohmann::json> report = readByLevel("difficulty.json");
    const size_t n = levels.size();
    for (size_t i = 0; i < n; ++i) {
        const int level = levels[i];
        if (!shipped(level)) continue;
        ASSERT_TRUE(report.count(level)) << "level " << level << ": no report; " << kRecord;
        const nlohmann::json& r = report[level];
        const double rate = r.value("winRate", 0.0);
        SCOPED_TRACE("level " + std::to_string(level) + " (" + b.code + " " + std::to_string(i + 1) + ")");
        if (i < static_cast<size_t>(b.firstLevels)) {
            EXPECT_GT(rate, 0.15) << "an opening level must be easy";
        }
        if (i >= n - static_cast<size_t>(b.lastLevels)) {
            EXPECT_LT(rate, 0.03) << "a closing level must be hard";
        }
        // A pull a mouse can hit: wide in the first half, at least half as wide in the second.
        const double tolerance = i < n / 2 ? 0.05 : 0.025;
        EXPECT_GE(r.value("toleranceX", 0.0), tolerance - 1e-9);
        EXPECT_GE(r.value("toleranceY", 0.0), tolerance - 1e-9);
    }
}

// The bounds of the world as a whole hold once all of its levels exist.
TEST_P(WorldDifficulty, AsAWholeStaysInItsBounds) {
    const WorldBounds& b = GetParam();
    const std::vector<int> levels = getWorldLevels(b.code);
    if (shippedLevels(b.code) != levels) GTEST_SKIP() << "world " << b.code << " is not complete yet";
    std::map<int, nlohmann::json> report = readByLevel("difficulty.json");
    for (int level : levels)
        ASSERT_TRUE(report.count(level)) << "level " << level << ": no report; " << kRecord;

    const size_t n = levels.size();
    std::vector<double> order, rates;
    std::map<std::string, std::vector<int>> wonBy;  // a pull, written "dx,dy", and the levels it wins
    int multiShot = 0;
    for (size_t i = 0; i < n; ++i) {
        const nlohmann::json& r = report[levels[i]];
        order.push_back(static_cast<double>(i));
        rates.push_back(r.value("winRate", 0.0));
        if (i >= static_cast<size_t>(b.multiShotFrom) && r.value("fewestShots", 0) >= 2) ++multiShot;
        for (const auto& p : r.value("winningPulls", nlohmann::json::array())) {
            std::ostringstream key;
            key << p.at(0).get<double>() << "," << p.at(1).get<double>();
            wonBy[key.str()].push_back(levels[i]);
        }
    }
    EXPECT_LE(rankCorrelation(order, rates), -0.6) << "the random-pull win rate must fall across the world";
    const int later = static_cast<int>(n) - b.multiShotFrom;
    EXPECT_GE(3 * multiShot, later) << multiShot << " of the " << later
                                    << " later levels need two shots; a third must";
    for (const auto& [pull, won] : wonBy) {
        std::ostringstream list;
        for (int level : won) list << " " << level;
        EXPECT_LE(won.size(), 2u) << "the pull " << pull << " alone wins levels" << list.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldDifficulty,
                         ::testing::Values(WorldBounds{"N", 5, 10, 20}, WorldBounds{"D", 3, 5, 12},
                                           WorldBounds{"S", 3, 5, 6}),
                         [](const ::testing::TestParamInfo<WorldBounds>& p) { return p.param.name(); });

TEST(DifficultyReport, EachWorldIsHarderThanTheOneBefore) {
    std::map<int, nlohmann::json> report = readByLevel("difficulty.json");
    std::vector<std::pair<std::string, double>> medians;  // complete worlds in play order
    for (const char* world : {"N", "D", "S"}) {
        if (shippedLevels(world) != getWorldLevels(world)) continue;
        std::vector<double> rates;
        for (int level : getWorldLevels(world)) rates.push_back(report[level].value("winRate", 0.0));
        medians.emplace_back(world, median(rates));
    }
    for (size_t i = 1; i < medians.size(); ++i)
        EXPECT_LT(medians[i].second, medians[i - 1].second)
            << "median random-pull win rate of " << medians[i].first << " against " << medians[i - 1].first;
}

// The committed figures are those the levels give today. Recomputing every level belongs to
// tools/levelgen/record.py; here the first level goes through `zorvane solve --stats` and the
// last shipped forest level is measured in this process with its recorded solution.
void expectCurrent(const nlohmann::json& committed, const nlohmann::json& now) {
    for (const char* key : {"gridWins", "fewestShots", "fewestShotsThreeStars", "toleranceX", "toleranceY"})
        EXPECT_EQ(committed.value(key, nlohmann::json()), now.value(key, nlohmann::json()))
            << key << " has changed; " << kRecord;
    EXPECT_EQ(committed.value("winningPulls", nlohmann::json()), now.value("winningPulls", nlohmann::json()))
        << kRecord;
}

TEST(DifficultyReport, TheSolveCommandReportsTheCommittedFiguresOfLevelOne) {
    std::map<int, nlohmann::json> report = readByLevel("difficulty.json");
    std::map<int, nlohmann::json> solutions = readByLevel("solutions.json");
    ASSERT_TRUE(report.count(1) && solutions.count(1));
    levels_test::Ran r = levels_test::runZorvane("solve 1 --stats --json --workers 2", false);
    ASSERT_EQ(r.code, 0) << r.out;
    nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("stats")) << r.out;
    EXPECT_EQ(j["shots"], solutions[1]["shots"]) << kRecord;
    expectCurrent(report[1], j["stats"]);
}

TEST(DifficultyReport, TheLastForestLevelMeasuresAsCommitted) {
    std::vector<int> forest = shippedLevels("N");
    ASSERT_FALSE(forest.empty());
    const int level = forest.back();
    std::map<int, nlohmann::json> report = readByLevel("difficulty.json");
    std::map<int, nlohmann::json> solutions = readByLevel("solutions.json");
    ASSERT_TRUE(report.count(level) && solutions.count(level));
    LevelSolution recorded;
    recorded.level = level;
    recorded.won = solutions[level].value("won", false);
    recorded.stars = solutions[level].value("stars", 0);
    for (const auto& s : solutions[level]["shots"])
        recorded.shots.push_back({s.at(0).get<double>(), s.at(1).get<double>()});

    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    SolverOptions options;
    options.workers = 2;
    LevelStats stats = measureLevel(level, recorded, options);
    zv::Log::setQuiet(false);
    zv::Prefs::close();
    SCOPED_TRACE("level " + std::to_string(level));
    expectCurrent(report[level], statsToJson(stats));
}

}  // namespace
}  // namespace zorvane

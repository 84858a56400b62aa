// The level solver against a shipped level: what it finds replays to the same result, in this
// process and in forked workers alike.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "cli/commands.hpp"
#include "core/level_runner.hpp"
#include "core/level_solver.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/store/prefs.hpp"

namespace zorvane {
namespace {

class LevelSolverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::Log::setQuiet(true);
    }
    void TearDown() override {
        zv::Log::setQuiet(false);
        zv::Prefs::close();
    }
    // A small grid around the shots that win level 2 (two bottles on a plank).
    static SolverOptions smallGrid(int workers) {
        SolverOptions o;
        o.workers = workers;
        o.minAngle = 0;
        o.maxAngle = 30;
        o.angleStep = 6;
        o.pulls = {1.3, 1.45};
        o.maxShots = 2;
        return o;
    }
};

TEST_F(LevelSolverTest, WorkersReportTheSameOutcomesAsOneProcessInTheAttemptsOrder) {
    std::vector<std::vector<SolverShot>> attempts;
    for (const SolverShot& s : candidateShots(smallGrid(1))) attempts.push_back({s});
    attempts.push_back({{-0.3, 0.2}, {-1.4, -0.4}});  // a weak shot, then a second ball
    std::vector<AttemptOutcome> here = playAttempts(2, attempts, smallGrid(1));
    std::vector<AttemptOutcome> forked = playAttempts(2, attempts, smallGrid(3));
    ASSERT_EQ(here.size(), attempts.size());
    ASSERT_EQ(forked.size(), attempts.size());
    int wins = 0;
    for (size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(here[i].ran);
        EXPECT_TRUE(forked[i].ran);
        EXPECT_EQ(here[i].won, forked[i].won);
        EXPECT_EQ(here[i].stars, forked[i].stars);
        EXPECT_EQ(here[i].count, forked[i].count);
        EXPECT_EQ(here[i].finished, forked[i].finished);
        wins += here[i].won;
    }
    // The grid is not all alike: some shots win and some do not.
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, static_cast<int>(attempts.size()));
}

// Caches and the worker pool carry nothing of one attempt into the next: an attempt played
// first in a fresh process, after others in the same process, or by a pooled worker that has
// played others, ends the same way, frame for frame.
TEST_F(LevelSolverTest, AnAttemptEndsTheSameWhateverRanBeforeIt) {
    struct Case {
        int level;
        std::vector<SolverShot> shots;
    };
    const std::vector<Case> cases = {
        {12, {{-1.4, -0.538}}},               // the recorded win: bottles break, bricks fall
        {5, {{-0.6, 0.4}, {-1.398, 0.073}}},  // a short shot, then the recorded one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SolverOptions one = smallGrid(1);
        const AttemptOutcome alone = playAttempts(c.level, {c.shots}, one)[0];
        ASSERT_TRUE(alone.ran);
        std::vector<std::vector<SolverShot>> batch;
        for (const SolverShot& s : candidateShots(smallGrid(1))) batch.push_back({s});
        batch.push_back(c.shots);
        for (int workers : {1, 2}) {
            SCOPED_TRACE(workers);
            for (int round = 0; round < 2; ++round) {  // the second round finds the pool warm
                const AttemptOutcome after = playAttempts(c.level, batch, smallGrid(workers)).back();
                EXPECT_TRUE(after.ran);
                EXPECT_EQ(after.won, alone.won);
                EXPECT_EQ(after.stars, alone.stars);
                EXPECT_EQ(after.count, alone.count);
                EXPECT_EQ(after.thrown, alone.thrown);
                EXPECT_EQ(after.frames, alone.frames);
            }
        }
    }
}

TEST_F(LevelSolverTest, AFoundSolutionReplaysToTheSameWin) {
    LevelSolution s = solveLevel(2, smallGrid(2));
    ASSERT_TRUE(s.won);
    EXPECT_EQ(s.stars, 3);  // one shot of three balls
    ASSERT_EQ(s.shots.size(), 1u);
    std::vector<zv::Vec2> shots;
    for (const SolverShot& shot : s.shots)
        shots.push_back({static_cast<float>(shot.dx), static_cast<float>(shot.dy)});
    LevelRunResult replay = playLevel(2, shots);
    EXPECT_EQ(replay.result, "won");
    EXPECT_EQ(replay.stars, s.stars);
    EXPECT_EQ(replay.count, s.count);
}

TEST_F(LevelSolverTest, PrintedShotsAreTheShotsPlayed) {
    // The JSON keeps every shot exactly, so `play-level --shot` replays what the search played.
    for (const SolverShot& shot : candidateShots(SolverOptions{})) {
        LevelSolution s;
        s.shots = {shot};
        nlohmann::json j = nlohmann::json::parse(cli::formatSolutionJson(s));
        ASSERT_EQ(j["shots"][0][0].get<double>(), shot.dx);
        ASSERT_EQ(j["shots"][0][1].get<double>(), shot.dy);
        ASSERT_LE(std::hypot(shot.dx, shot.dy), 1.501);  // within the slingshot's reach
    }
}

TEST_F(LevelSolverTest, AnUnknownLevelIsAnError) {
    EXPECT_THROW(solveLevel(99, smallGrid(1)), zv::LoadError);
}

}  // namespace
}  // namespace zorvane

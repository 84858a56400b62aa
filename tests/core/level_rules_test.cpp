/*
 * Checks three static level rules against tables of cases, without an engine or a loaded scene.
 */
#include <gtest/gtest.h>

#include "core/bird.hpp"
#include "core/game_manager.hpp"

namespace zorvane {
namespace {

// Sampled levels restart by blocks: 24 shows 24 - 12 = 12, 36 shows 36 - 24 = 12, 224 shows 224 -
// 200 = 24.
TEST(LevelRules, DisplayedLevelNumbers) {
    struct Case { int level, shown; };
    for (Case c : {Case{1, 1}, {12, 12}, {13, 1}, {24, 12}, {25, 1}, {36, 12}, {113, 13}, {150, 50}, {213, 13},
                   {224, 24}, {37, 37}, {901, 901}})
        EXPECT_EQ(GameManager::displayedLevelNumber(c.level), c.shown) << c.level;
}

// Level 5 still earns one star at -1, while 135 and 213 earn three with none left.
TEST(LevelRules, StarsByBallsRemaining) {
    struct Case { int level, remaining, stars; };
    for (Case c : {Case{5, 2, 3}, {5, 3, 3}, {5, 1, 2}, {5, 0, 1}, {5, -1, 1}, {135, 0, 3}, {213, -1, 3}, {134, 0, 1}})
        EXPECT_EQ(GameManager::earnedStars(c.level, c.remaining), c.stars) << c.level << " with " << c.remaining;
}

// 117 lies between two slow levels, so a range check would fail here.
TEST(LevelRules, SlowLevelsWaitLonger) {
    for (int level : {9, 116, 118, 223}) EXPECT_TRUE(GameManager::hasLongResultDelay(level)) << level;
    for (int level : {8, 117, 224}) EXPECT_FALSE(GameManager::hasLongResultDelay(level)) << level;
    EXPECT_FLOAT_EQ(Bird::flightLimit(118), 9.5f);
    EXPECT_FLOAT_EQ(Bird::flightLimit(223), 9.5f);
    EXPECT_FLOAT_EQ(Bird::flightLimit(5), 7.0f);
}

}  // namespace
}  // namespace zorvane

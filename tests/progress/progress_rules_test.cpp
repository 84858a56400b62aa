/*
 * Checks the progress rules against a store held in memory: how level numbers map to worlds, the
 * order of play, which star totals open a world, which levels stand open and how results are
 * written. The two numbering tests need no store; the others run on a fixture that opens an empty
 * one and closes it afterwards. Results go in through Prefs under the level's key or through the
 * rules' own writers. Tests that loop over cases open the store again for each.
 */
#include "progress/progress_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/store/prefs.hpp"

using namespace zorvane;
using zv::Prefs;

namespace {

class ProgressRulesTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::openInMemory(); }
    void TearDown() override { Prefs::close(); }

    // Stores `stars` spread as 3s over the given levels, the remainder on the last one touched.
    static void storeStars(const std::vector<int>& levels, int stars) {
        // With 79 stars over 27 levels, 26 take 3 and the last takes 1. When the stars run out
        // first, the levels left over get no key at all; stars beyond 3 a level are not stored.
        for (int level : levels) {
            if (stars <= 0) break;
            const int s = std::min(3, stars);
            Prefs::setInt(getLevelKey(level), s);
            stars -= s;
        }
    }
};

TEST(LevelNumbering, WorldsAndShownNumbers) {
    const struct {
        int level;
        std::string_view world;
        int shown;
    } cases[] = {
        {1, "N", 1},   {12, "N", 12}, {113, "N", 13}, {150, "N", 50}, {13, "D", 1},  {24, "D", 12},
        {213, "D", 13}, {224, "D", 24}, {25, "S", 1},  {36, "S", 12}, {0, "", 0},    {-1, "", 0},
        {37, "", 0},   {112, "", 0},  {151, "", 0},  {212, "", 0},  {225, "", 0},
    };
    // The shown number runs on across a world's two blocks: forest 113 is shown as 13, right after
    // 12, and so is desert 213 after 24, shown as 12. Numbers just outside a block, such as 112
    // and 151, give an empty code and 0.
    for (const auto& c : cases) {
        EXPECT_EQ(isLevel(c.level), !c.world.empty()) << c.level;
        EXPECT_EQ(getWorldCode(c.level), c.world) << c.level;
        EXPECT_EQ(getDisplayedLevelNumber(c.level), c.shown) << c.level;
    }
    EXPECT_EQ(getLevelKey(113), "level113");
    EXPECT_EQ(getLevelSceneName(7), "LEVEL7");
}

TEST(LevelNumbering, PlayOrderWalksEachWorldsBlocksInTurn) {
    const auto& order = getLevelsInPlayOrder();
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
    EXPECT_EQ(order.front(), 1);
    EXPECT_EQ(order.back(), 36);
    // The first four pairs are the joins between blocks, where the next level is not the number
    // plus one; 5 to 6 checks the inside of a block.
    const std::pair<int, int> steps[] = {{12, 113}, {150, 13}, {24, 213}, {224, 25}, {5, 6}};
    for (const auto& [from, to] : steps) {
        const auto it = std::find(order.begin(), order.end(), from);
        ASSERT_NE(it + 1, order.end());
        EXPECT_EQ(*(it + 1), to) << from;
    }
    EXPECT_EQ(getWorldLevels("N").size(), 50u);
    EXPECT_EQ(getWorldLevels("D").size(), 24u);
    EXPECT_EQ(getWorldLevels("S").size(), 12u);
    EXPECT_TRUE(getWorldLevels("X").empty());
}

TEST_F(ProgressRulesTest, ANewInstallationHasNothingOpenButLevelOne) {
    EXPECT_EQ(getNatureStars(), 0);
    EXPECT_EQ(getDesertStars(), 0);
    EXPECT_EQ(getSnowStars(), 0);
    EXPECT_FALSE(isDesserUnlock());
    EXPECT_FALSE(isSnowUnlock());
    for (int level : getLevelsInPlayOrder()) EXPECT_EQ(isLevelOpen(level), level == 1) << level;
}

TEST_F(ProgressRulesTest, DesertOpensAtEightyForestStarsFromBothBlocks) {
    std::vector<int> levels;   // 26 levels of 3 stars and level 150 with 1: 79 from both blocks
    for (int level = 1; level <= 12; ++level) levels.push_back(level);
    for (int level = 113; level <= 126; ++level) levels.push_back(level);
    levels.push_back(150);
    storeStars(levels, 79);
    Prefs::setInt("level37", 3);   // not a level: counts nowhere
    Prefs::setInt("level0", 3);
    EXPECT_EQ(getNatureStars(), 79);
    EXPECT_FALSE(isDesserUnlock());
    // Level 149 held nothing, so this star takes the total from 79 to exactly 80: reaching the
    // threshold is enough.
    Prefs::setInt("level149", 1);
    EXPECT_EQ(getNatureStars(), 80);
    EXPECT_TRUE(isDesserUnlock());
    EXPECT_EQ(getDesertStars(), 0);
    EXPECT_EQ(getSnowStars(), 0);
}

TEST_F(ProgressRulesTest, SnowOpensAtFortyDesertStarsWhateverTheForest) {
    storeStars({224, 223, 222, 221, 220, 219, 13, 14, 15, 16, 17, 18, 19, 20}, 39);
    EXPECT_EQ(getDesertStars(), 39);
    EXPECT_FALSE(isSnowUnlock());
    Prefs::setInt("level213", 1);
    EXPECT_EQ(getDesertStars(), 40);
    EXPECT_TRUE(isSnowUnlock());
    EXPECT_FALSE(isDesserUnlock());
    EXPECT_EQ(getNatureStars(), 0);
}

TEST_F(ProgressRulesTest, TotalsCountOddValuesWithoutOverflowing) {
    Prefs::setInt("level25", 7);   // shown as no stars, still counted
    Prefs::setInt("level26", 0);
    EXPECT_EQ(getSnowStars(), 7);
    // Added as plain ints these three would overflow; the total has to stop at the largest int.
    for (int level = 1; level <= 3; ++level) Prefs::setInt(getLevelKey(level), 2147483647);
    EXPECT_EQ(getNatureStars(), 2147483647);
}

TEST_F(ProgressRulesTest, PassingALevelOpensWhatFollowsIt) {
    const struct {
        int passed;
        std::vector<int> opens;
        std::vector<int> staysShut;
    } cases[] = {
        {12, {13, 113}, {14, 114, 213}},
        {24, {25, 213}, {26, 214, 113}},
        {150, {}, {13, 151}},
        {5, {6}, {7, 113}},
        {113, {114}, {13, 115}},
        {36, {}, {37}},
    };
    // Opening does not follow the play order alone: 12 opens both 113 and 13, while 150, which
    // stands right before 13 in that order, opens nothing. World totals play no part here either,
    // as 2 stars are far from 80 and 13 still opens.
    for (const auto& c : cases) {
        // Without an empty store, level 113, opened by the first case, would still be open in the
        // second, which expects it shut.
        Prefs::openInMemory();
        Prefs::setInt(getLevelKey(c.passed), 2);
        for (int level : c.opens) EXPECT_TRUE(isLevelOpen(level)) << c.passed << " -> " << level;
        for (int level : c.staysShut) EXPECT_FALSE(isLevelOpen(level)) << c.passed << " -/> " << level;
        EXPECT_TRUE(isLevelOpen(1));
    }
}

TEST_F(ProgressRulesTest, ASkippedLevelOpensTheNextWithoutStars) {
    EXPECT_EQ(recordSkippedLevel(5), 0);
    EXPECT_TRUE(Prefs::hasKey("level5"));
    EXPECT_TRUE(isLevelOpen(6));
    EXPECT_EQ(getNatureStars(), 0);

    const struct {
        std::optional<int> stored;
        int after;
    } cases[] = {{std::nullopt, 0}, {0, 0}, {-1, 0}, {2, 2}, {3, 3}};
    // A skip writes 0 only where that raises the result: a missing key and -1 become 0, while 2
    // and 3 stay. The default of -99 tells a missing key from a stored 0.
    for (const auto& c : cases) {
        Prefs::openInMemory();
        if (c.stored) Prefs::setInt("level7", *c.stored);
        EXPECT_EQ(recordSkippedLevel(7), c.after);
        EXPECT_EQ(Prefs::getInt("level7", -99), c.after);
    }
}

TEST_F(ProgressRulesTest, StarUpdateNeverLowersTheStoredResult) {
    const struct {
        std::optional<int> stored;
        int earned;
        int after;
    } cases[] = {
        {std::nullopt, 1, 1}, {std::nullopt, 2, 2}, {std::nullopt, 3, 3}, {0, 1, 1}, {0, 3, 3},
        {1, 1, 1},            {1, 2, 2},            {2, 1, 2},            {2, 3, 3}, {3, 1, 3},
        {3, 2, 3},            {7, 3, 7},            {-4, 1, 1},           {std::nullopt, 0, 1},
        {std::nullopt, 9, 3},
    };
    // The earned stars are held to 1 to 3, so 0 counts as 1 and 9 as 3; then the higher of that
    // and the stored value stays, so a stored 7 survives an earned 3.
    for (const auto& c : cases) {
        Prefs::openInMemory();
        if (c.stored) Prefs::setInt("level12", *c.stored);
        EXPECT_EQ(updateLevelStars(12, c.earned), c.after) << c.stored.value_or(-99) << "+" << c.earned;
        EXPECT_EQ(updateLevelStars(12, c.earned), c.after) << "twice";
        EXPECT_EQ(Prefs::getInt("level12", -99), c.after);
    }
}

} // namespace

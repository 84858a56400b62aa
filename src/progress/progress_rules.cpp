/*
 * Answers progress questions from one table of level blocks and the numbers in the preferences
 * store. The table decides which numbers are levels, their world and their play order; the star
 * totals walk it and read the key of each level. Store values are not cached here, so a result
 * written by updateLevelStars or recordSkippedLevel shows in the next total or unlock check. A key
 * holding 0 counts as passed but adds no stars.
 */
#include "progress/progress_rules.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/store/prefs.hpp"

namespace zorvane {
namespace {

// A run of consecutive level numbers of one world, in play order.
struct LevelBlock {
    int first;
    int last;
    std::string_view world;
    int shownFirst;   // the number shown for `first`
};

// Both ends are inclusive and the blocks do not overlap, so a number matches at most one. The
// sizes 12 + 38 + 12 + 12 + 12 add up to kLevelCount.
constexpr LevelBlock kBlocks[] = {
    {1, 12, "N", 1}, {113, 150, "N", 13}, {13, 24, "D", 1}, {213, 224, "D", 13}, {25, 36, "S", 1},
};

const LevelBlock* findBlock(int level) {
    for (const LevelBlock& b : kBlocks)
        if (level >= b.first && level <= b.last) return &b;
    return nullptr;
}

// A plain sum of stored values; stray huge values saturate instead of overflowing.
int sumStars(std::string_view world) {
    std::int64_t sum = 0;
    for (const LevelBlock& b : kBlocks)
        if (b.world == world)
            for (int level = b.first; level <= b.last; ++level) sum += zv::Prefs::getInt(getLevelKey(level));
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

bool isLevel(int level) { return findBlock(level) != nullptr; }

std::string_view getWorldCode(int level) {
    const LevelBlock* b = findBlock(level);
    return b != nullptr ? b->world : std::string_view();
}

int getDisplayedLevelNumber(int level) {
    const LevelBlock* b = findBlock(level);
    // 150 lies in the block that starts at 113 and is shown from 13, so it gives 13 + (150 - 113)
    // = 50.
    return b != nullptr ? b->shownFirst + (level - b->first) : 0;
}

const std::array<int, kLevelCount>& getLevelsInPlayOrder() {
    static const std::array<int, kLevelCount> order = [] {
        std::array<int, kLevelCount> levels{};
        std::size_t i = 0;
        // at() throws if the blocks outgrow kLevelCount, and zeros would stay at the end if they
        // fell short: change both together.
        for (const LevelBlock& b : kBlocks)
            for (int level = b.first; level <= b.last; ++level) levels.at(i++) = level;
        return levels;
    }();
    return order;
}

std::vector<int> getWorldLevels(std::string_view worldCode) {
    std::vector<int> levels;
    for (int level : getLevelsInPlayOrder())
        if (getWorldCode(level) == worldCode) levels.push_back(level);
    return levels;
}

std::string getLevelKey(int level) { return "level" + std::to_string(level); }

std::string getLevelSceneName(int level) { return "LEVEL" + std::to_string(level); }

int getNatureStars() { return sumStars("N"); }

int getDesertStars() { return sumStars("D"); }

int getSnowStars() { return sumStars("S"); }

bool isDesserUnlock() { return getNatureStars() >= kDesertUnlockStars; }

bool isSnowUnlock() { return getDesertStars() >= kSnowUnlockStars; }

bool isLevelPassed(int level) { return zv::Prefs::hasKey(getLevelKey(level)); }

bool isLevelOpen(int level) {
    if (!isLevel(level)) return false;
    if (level == 1) return true;
    // Each world's second block follows the last level of its first block.
    if (level == 113) return isLevelPassed(12);
    if (level == 213) return isLevelPassed(24);
    // Passing 12 opens both 13 and 113, and passing 24 both 25 and 213. The worlds' star
    // thresholds are not checked here.
    return isLevelPassed(level - 1);
}

int updateLevelStars(int level, int earnedStars) {
    const std::string key = getLevelKey(level);
    const int earned = std::clamp(earnedStars, 1, 3);   // a win earns at least one star
    const int stored = zv::Prefs::getInt(key);
    int best = stored;
    // With 1 stored, earning 3 gives 3 and earning 1 changes nothing. With nothing or 0 stored,
    // some branch always applies, so a win leaves a key behind.
    if (earned == 3 && stored < 3) {
        best = 3;
    } else if (earned >= 2 && stored < 2) {
        best = 2;
    } else if (stored <= 0) {
        best = 1;
    }
    if (best != stored) zv::Prefs::setInt(key, best);
    return best;
}

int recordSkippedLevel(int level) {
    const std::string key = getLevelKey(level);
    const int stored = zv::Prefs::getInt(key);
    if (stored > 0) return stored;
    // Written even when the read gave 0, because an absent key reads as 0 too and isLevelPassed
    // looks for the key itself.
    zv::Prefs::setInt(key, 0);
    return 0;
}

} // namespace zorvane

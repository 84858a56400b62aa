// The progress rules shared by the main menu, the level selection screen and the level run:
// which numbers are levels and in which world, the star totals, the world thresholds, which
// levels are open, and how a result is stored. All of them read the progress store afresh.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// How many levels the game has, over all three worlds.
inline constexpr int kLevelCount = 86;
/// Forest stars needed to open the desert world.
inline constexpr int kDesertUnlockStars = 80;
/// Desert stars needed to open the snow world.
inline constexpr int kSnowUnlockStars = 40;

// Level numbers and worlds
/// True for the 86 level numbers: 1–36, 113–150 and 213–224.
bool isLevel(int level);
/// The world code of a level: "N" (forest), "D" (desert) or "S" (snow); empty for a non-level.
std::string_view getWorldCode(int level);
/// The number shown for a level inside its world (113 shows as 13, 213 as 13); 0 for a non-level.
int getDisplayedLevelNumber(int level);
/// Every level in play order: 1…12, 113…150, 13…24, 213…224, 25…36.
const std::array<int, kLevelCount>& getLevelsInPlayOrder();
/// The levels of one world in play order; empty for an unknown world code.
std::vector<int> getWorldLevels(std::string_view worldCode);
/// The progress-store key of a level's best result: "level" + the number ("level113").
std::string getLevelKey(int level);
/// The scene of a level: "LEVEL" + the number in plain decimal ("LEVEL7").
std::string getLevelSceneName(int level);

// Star totals and world thresholds
/// Sum of the stored results of the forest levels (absent counts 0, any stored value counts).
int getNatureStars();
/// Sum of the stored results of the desert levels.
int getDesertStars();
/// Sum of the stored results of the snow levels.
int getSnowStars();
/// True when the forest total reaches 80: the desert world is open.
bool isDesserUnlock();
/// True when the desert total reaches 40: the snow world is open (whatever the forest total).
bool isSnowUnlock();

// Level unlocks
/// True when a level has a stored result, won or skipped (even one of 0 stars).
bool isLevelPassed(int level);
/// The selection screen's rule: 1 is always open, 113 opens with 12, 213 with 24, any other level
/// with the one numbered before it. False for a non-level.
bool isLevelOpen(int level);

// Storing results
/// Stores a win earning earnedStars (taken as 1–3) unless the stored result is already as good;
/// never lowers a stored value. Returns the value stored afterwards.
int updateLevelStars(int level, int earnedStars);
/// Marks a level skipped through the skip reward: writes 0 when nothing better than 0 is stored,
/// which opens the next level and keeps any stars won before. Returns the value stored afterwards.
int recordSkippedLevel(int level);

} // namespace zorvane

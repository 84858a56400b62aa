#pragma once
// The result panel's buttons: replay, next level (with the shop every fifth press) and back to the
// level selection. The level is always Global::currentLevel; the int parameters that buttons pass
// are ignored.

#include <string>

#include "platform/engine/component.hpp"

namespace zorvane {

class menuctrl : public zv::Component {
  public:
    /// Next-level presses in this run of the program (never saved); every fifth opens the shop.
    static inline int showShop = 0;
    /// The template of the shop panel that a shop turn opens.
    static inline std::string shopTemplate = "shop_canvas";

    /// The scene after level `level`: 12 → "LEVEL113", 24 → "LEVEL213", 150 → "LEVEL13",
    /// 224 → "LEVEL25", the last snow level 36 → "LEVEL_SELECT_new" (no level follows it),
    /// any other n → "LEVEL" + (n + 1). Every next-level action goes through this one rule.
    static std::string getNextLevelScene(int level);
    /// Goes on from the current level by that rule, through the loading overlay: to the level
    /// selection when the next scene is not shipped; past a world's last level into the next world.
    static void enterNextLevel();

    /// Replays the level from the result panel (one more try), through the loading overlay.
    void Load(int level);
    /// Next-level button: opens the shop on the 1st, 6th, 11th … press of the run, else moves on.
    void NextLevel(int level);
    /// Loads the next level through the overlay and starts its try count afresh.
    void LoadNextLevel();
    /// Back to the level selection screen, directly.
    void GoBack();
};

}  // namespace zorvane

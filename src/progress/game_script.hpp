#pragma once
// The level flow's replay flags, and the component in each level scene that clears them when the
// level starts. The ad service reads them once a frame: `isGameOver` lets it show its level-end
// advertising, `isReplay` makes it load `sceneName` directly.

#include <string>

#include "platform/engine/component.hpp"

namespace zorvane {

class GameScript : public zv::Component {
  public:
    /// The result countdown has run out on the shown panel (the level-end advertising may show).
    static inline bool isGameOver = false;
    /// A replay was requested: `sceneName` is loaded on the next frame.
    static inline bool isReplay = false;
    /// The scene the replay request loads.
    static inline std::string sceneName = "LEVEL_SELECT_new";

    /// Sets both `isGameOver` and `isReplay`.
    void GameOver();

    /// Restores the program-start values (tests).
    static void resetFlags();

    void start() override;   ///< clears `isGameOver` and `isReplay`
    void update() override;  ///< carries out a replay request (see game_script.cpp)

  private:
    bool replayStarted_ = false;
};

}  // namespace zorvane

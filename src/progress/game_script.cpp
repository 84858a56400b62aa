#include "progress/game_script.hpp"

#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

void GameScript::start() {
    isGameOver = false;
    isReplay = false;
}

void GameScript::update() {
    // The replay request is carried out in the frame after it was raised, by a direct load of
    // `sceneName`; the loaded level's GameScript clears the flag when it starts. The ad service
    // takes no part in a replay (no advertisement is shown for one), so the level carries it out
    // itself, once per scene.
    if (!isReplay || replayStarted_) return;
    replayStarted_ = true;
    zv::SceneManager::loadScene(sceneName);
}

void GameScript::GameOver() {
    isGameOver = true;
    isReplay = true;
}

void GameScript::resetFlags() {
    isGameOver = false;
    isReplay = false;
    sceneName = "LEVEL_SELECT_new";
}

ZV_COMPONENT(GameScript, f) {}

ZV_METHODS(GameScript, m) {
    m.method("GameOver", &GameScript::GameOver);
}

}  // namespace zorvane

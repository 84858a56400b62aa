#include "progress/game_script.hpp"

#include "monetization/ad_script.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

void GameScript::start() {
    isGameOver = false;
    isReplay = false;
    AdScript::call(&AdScript::resetData);
}

void GameScript::update() {
    // A replay request is carried out on the frame after it was raised: a direct load of
    // `sceneName`, whose GameScript clears the flag when it starts. The ad service's frame does the
    // same load when it runs; the level does it too, so that the replay button works with no ad
    // service (headless runs, tests) — two requests for one scene in a frame are one load.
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

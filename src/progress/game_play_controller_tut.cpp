/*
 * Opens the tutorial level without waiting for a confirmation: start looks up the GameManager and
 * then runs the same doneSelected that a button can call by name. Leaving works through
 * GameScript's statics, which other code has to act on.
 */
#include "progress/game_play_controller_tut.hpp"

#include "audio/audio_manager.hpp"
#include "core/game_manager.hpp"
#include "core/level_buildup.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/method_registry.hpp"
#include "progress/game_script.hpp"

namespace zorvane {

namespace {
void setShown(const zv::Handle<zv::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void GamePlayControllerTut::start() {
    // Must come first: doneSelected uses `gm` to start the slingshot animation.
    gm = zv::findObjectOfType<GameManager>();
    doneSelected();
}

void GamePlayControllerTut::doneSelected() {
    // As start calls this too, the click effect is also requested when the level opens.
    AudioManager::playEffect(&AudioManager::ClickSound);
    setShown(pauseBtn, true);
    setShown(replayBtn, true);
    setShown(TutorialPanel, false);
    setShown(doneBtn, false);
    setShown(rewardBG, false);
    // Without a level controller or build-up in the scene there is nothing to start.
    if (gm) gm->AnimateBirdToSlingshot();
    if (LevelBuildup* buildup = zv::findObjectOfType<LevelBuildup>()) buildup->BuildIt();
}

void GamePlayControllerTut::GoBack() {
    // The destination is set before the flag that announces it. `isReplay` stays untouched, so
    // this call does not make GameScript::update load the scene.
    GameScript::sceneName = "LEVEL_SELECT_new";
    GameScript::isGameOver = true;
}

ZV_COMPONENT(GamePlayControllerTut, f) {
    f.field("pauseBtn", &GamePlayControllerTut::pauseBtn);
    f.field("replayBtn", &GamePlayControllerTut::replayBtn);
    f.field("doneBtn", &GamePlayControllerTut::doneBtn);
    f.field("rewardBG", &GamePlayControllerTut::rewardBG);
    f.field("TutorialPanel", &GamePlayControllerTut::TutorialPanel);
    f.field("PinchPanel", &GamePlayControllerTut::PinchPanel);
}

ZV_METHODS(GamePlayControllerTut, m) {
    m.method("doneSelected", &GamePlayControllerTut::doneSelected);
    m.method("GoBack", &GamePlayControllerTut::GoBack);
}

}  // namespace zorvane

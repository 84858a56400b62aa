/*
 * Ties the in-level buttons, the pause key and the stored sound switch together. Buttons reach the
 * methods by name through the table at the end, and update leads the keys to the same pause and
 * resume. No paused flag is kept: what is visible decides which of the two runs. Pausing stops the
 * time scale, so replaying, resuming and leaving each set it back to 1.
 */
#include "progress/game_play_controller.hpp"
#include "platform/engine/input.hpp"
#include "platform/ui/button.hpp"
#include "progress/settings_panel.hpp"

#include "audio/audio_manager.hpp"
#include "core/global.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/method_registry.hpp"
#include "progress/game_script.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane {

namespace {
constexpr int kPausesPerInterstitial = 3;
const char* const kSoundKey = "SOUND";
const char* const kLevelSelectScene = "LEVEL_SELECT_new";

void playClick() {
    AudioManager::playEffect(&AudioManager::ClickSound);
}

// An unset handle is skipped, so a scene may leave out any of these objects.
void setShown(const zv::Handle<zv::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void GamePlayController::awake() {
    zv::Time::setTargetFrameRate(60);
}

void GamePlayController::start() {
    if (zv::Prefs::hasKey(kSoundKey)) {
        showSwitch(zv::Prefs::getInt(kSoundKey) == 1);
    } else {
        // A missing key counts as on, and the 1 is stored so that later reads find a value.
        showSwitch(true);
        zv::Prefs::setInt(kSoundKey, 1);
    }
}

void GamePlayController::showSwitch(bool on) {
    setShown(sound, on);
    setShown(mute, !on);
}

// The argument is ignored: the level replayed is the one in `Global::currentLevel`. No scene is
// loaded here; GameScript::update acts on the request.
void GamePlayController::Load(int /*level*/) {
    Global::tutorialDisplaye = true;
    Global::noOfTries += 1;
    playClick();
    zv::Time::setTimeScale(1);
    Global::retryCount += 1;
    // The scene name goes in before the flag, because GameScript loads `sceneName` once it sees
    // `isReplay`.
    GameScript::sceneName = getLevelSceneName(Global::currentLevel);
    GameScript::isReplay = true;
}

void GamePlayController::pause() {
    playClick();
    zv::Time::setTimeScale(0);
    setShown(pauseBtn, false);
    setShown(replayBtn, false);
    setShown(gamePausePanel, true);
    // The count is static, so it carries over replays and level changes: it goes 1, 2, then the
    // third pause reaches 3 and sets it back to 0.
    count += 1;
    if (count >= kPausesPerInterstitial) {
        // Every third pause of the run is the ad service's turn for an interstitial.
        count = 0;
        AdScript::call(&AdScript::showGoogleInterstetial);
    }
    // The banner stays up with the panel; resume and GoToMain hide it.
    AdScript::call(&AdScript::showAdmobBanner);
}

void GamePlayController::update() {
    if (!zv::Input::getPadButtonDown(zv::PadButton::Start) && !zv::Input::getKeyDown(zv::Key::P)) return;
    // An active object without a Button counts as pressable; if it has one, that must be
    // interactable too.
    auto pressable = [](const zv::Handle<zv::Object>& o) {
        zv::Button* b = o ? o->getComponent<zv::Button>() : nullptr;
        return o && o->activeInHierarchy() && (!b || b->isInteractable());
    };
    // pause hides `pauseBtn` and shows the panel, so the next press falls to the second branch.
    // The `else` keeps one press from pausing and resuming in the same frame. With neither object
    // visible, the key does nothing.
    if (pressable(pauseBtn))
        pause();
    else if (gamePausePanel && gamePausePanel->activeInHierarchy() && !SettingsPanel::takesBackKey())
        resume();
}

void GamePlayController::resume() {
    playClick();
    zv::Time::setTimeScale(1);
    setShown(gamePausePanel, false);
    setShown(pauseBtn, true);
    setShown(replayBtn, true);
    AdScript::call(&AdScript::hideAdmobBanner);
}

void GamePlayController::GoBack() {
    // These two resets are the only difference from calling GoToMain directly.
    Global::noOfTries = 0;
    Global::isSkipActive = false;
    GoToMain();
}

void GamePlayController::GoToMain() {
    playClick();
    zv::Time::setTimeScale(1);
    AdScript::call(&AdScript::hideAdmobBanner);
    zv::SceneManager::loadScene(kLevelSelectScene);
}

void GamePlayController::Sound() {
    playClick();  // judged by the switch as it was: silent when coming from mute
    showSwitch(true);
    zv::Prefs::setInt(kSoundKey, 1);
}

void GamePlayController::Mute() {
    playClick();  // still on: the click is heard as the sound goes off
    showSwitch(false);
    zv::Prefs::setInt(kSoundKey, 0);
}

ZV_COMPONENT(GamePlayController, f) {
    f.field("gamePausePanel", &GamePlayController::gamePausePanel);
    f.field("pauseBtn", &GamePlayController::pauseBtn);
    f.field("replayBtn", &GamePlayController::replayBtn);
    f.field("sound", &GamePlayController::sound);
    f.field("mute", &GamePlayController::mute);
}

// Scene files name these strings in their "method" keys, so renaming one breaks the bindings that
// use it.
ZV_METHODS(GamePlayController, m) {
    m.method("Load", &GamePlayController::Load);
    m.method("pause", &GamePlayController::pause);
    m.method("resume", &GamePlayController::resume);
    m.method("GoBack", &GamePlayController::GoBack);
    m.method("GoToMain", &GamePlayController::GoToMain);
    m.method("Sound", &GamePlayController::Sound);
    m.method("Mute", &GamePlayController::Mute);
}

}  // namespace zorvane

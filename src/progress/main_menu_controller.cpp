/*
 * Drives the main menu. start() launches a routine that picks the opening panel, fills texts and
 * star counts, lifts the locks of earned worlds and sets the sound icons; the button handlers then
 * switch panels. A chosen world goes into Global::world, which the level selection screen reads to
 * pick its own panel. Asking to exit takes two steps: the request is recorded with its frame
 * number and the exit panel opens in a later frame. Sound and rating choices are kept in the
 * preferences.
 */
#include "progress/main_menu_controller.hpp"
#include "progress/settings_panel.hpp"

#include <exception>

#include "audio/audio_manager.hpp"
#include "core/global.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/method_registry.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

namespace {
const char* const kLevelSelectScene = "LEVEL_SELECT_new";
const char* const kSoundKey = "SOUND";
const char* const kRatedKey = "RATED";
constexpr float kWorldPanelDelay = 0.5f;
constexpr float kBannerDelay = 1.0f;

void playClick() {
    AudioManager::playEffect(&AudioManager::ClickSound);
}

// The null test makes each object binding optional: a menu scene that lacks a picture or popup
// simply skips that change.
void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

void setText(const zv::Handle<zv::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

// The work runs as a routine because one of its paths has to wait before showing the banner.
void MainMenuController::start() {
    startRoutine(menuStartRoutine());
}

void MainMenuController::fillTexts() {
    setText(natureWorldTopText, getNatureWorldTopText());
    setText(desertWorldTopText, getDesertWorldTopText());
    setText(snowyWorldTopText, getSnowyWorldTopText());
    // The bottom line is the same for all three worlds, so it is fetched once.
    const std::string worldLine = getWorldText();
    setText(natureWorldBottomText, worldLine);
    setText(desertWorldBottomText, worldLine);
    setText(snowyWorldBottomText, worldLine);
    setText(exitPanelText, getExitText());
    setText(areYouSurePanelText, getAreYouSureText());
    setText(rateUsText, getRateUsText());
    setText(rateUsDescriptionText, getRateUsDescriptionText());
    setText(okayButtonText, getOkayText());
    setText(laterButtonText, getLaterText());
    setText(worldLockedText, getWorldLockedText());
    // The desert and snow popups share the title text; only their descriptions differ.
    setText(snowLockTitleText, getWorldLockedText());
    setText(worldLockedDescriptionText, getWorldLockedDescriptionText());
    setText(desLockTxt, getWorldLockedDescriptionText());
    setText(snowLockTxt, getSnowLockedDescriptionText());
}

zv::Routine MainMenuController::menuStartRoutine() {
    if (Global::fromLevelSelection) {
        // Back from the level selection screen: straight onto the world panel.
        AdScript::call(&AdScript::hideAdmobBanner);
        setShown(UIComponents, false);
        setShown(WorldPanel, true);
        // Cleared once used, or the next visit to the menu would also skip the main buttons.
        Global::fromLevelSelection = false;
    } else {
        // The wait holds back everything after it too: on this path the texts, counts, locks and
        // sound icons are set a second after the start, on the other path without delay.
        co_await zv::WaitForSeconds(kBannerDelay);
        AdScript::call(&AdScript::showAdmobBanner);
    }

    fillTexts();

    const int nature = getNatureStars();
    setText(nStarCount, std::to_string(nature));
    setText(dStartCount, std::to_string(getDesertStars()));
    setText(sStarCount, std::to_string(getSnowStars()));
    zv::Log::info("Nature Stars" + std::to_string(nature));

    // Locks are only lifted here, never put back, so the scene has to load with the locks shown
    // and the star displays hidden.
    if (isDesserUnlock()) {
        setShown(desertStars, true);
        setShown(desertLock, false);
    }
    if (isSnowUnlock()) {
        setShown(snowStars, true);
        setShown(snowLock, false);
    }

    // Without a stored choice the sound counts as on, and that is written down so later reads find
    // a value. With one, exactly 1 means on and any other number shows the mute icon.
    if (zv::Prefs::hasKey(kSoundKey)) {
        const bool on = zv::Prefs::getInt(kSoundKey) == 1;
        setShown(sound, on);
        setShown(mute, !on);
    } else {
        setShown(sound, true);
        setShown(mute, false);
        zv::Prefs::setInt(kSoundKey, 1);
    }
    AdScript::call(&AdScript::HideMediumBanner);
}

// "N" is open without a condition, while "D" and "S" depend on the progress rules. An unknown
// world neither loads anything nor shows a popup.
void MainMenuController::PlayGame(const std::string& world) {
    playClick();
    Global::world = world;
    const bool open = world == "N" || (world == "D" && isDesserUnlock()) || (world == "S" && isSnowUnlock());
    if (open) {
        // Repeated presses while a load is pending do not start a second one; only a failed load
        // is replaced by a new attempt. The ad call below is made on every press of an open world.
        if (!pendingLoad_ || pendingLoad_->failed)
            pendingLoad_ = zv::SceneManager::loadSceneAsync(kLevelSelectScene);
        AdScript::call(&AdScript::showInterstitialAd);
        return;
    }
    if (world == "D")
        setShown(lockPopup, true);
    else if (world == "S")
        setShown(snowLockPopup, true);
}

// Serves both popups: it hides the two of them without checking which one was showing.
void MainMenuController::unlockPoupOkClick() {
    setShown(lockPopup, false);
    setShown(snowLockPopup, false);
}

void MainMenuController::showWorldSelection() {
    playClick();
    // The click is heard at once and the panels change half a second later, in
    // showWorldSelection2().
    invoke("showWorldSelection2", kWorldPanelDelay, [this] { showWorldSelection2(); });
}

void MainMenuController::showWorldSelection2() {
    setShown(UIComponents, false);
    AdScript::call(&AdScript::hideAdmobBanner);
    setShown(WorldPanel, true);
}

// Common way back from the world panel. The back key calls it directly and so bypasses the click
// and the rating question of hideWorldSelection().
void MainMenuController::showMainButtons() {
    setShown(UIComponents, true);
    AdScript::call(&AdScript::showAdmobBanner);
    setShown(WorldPanel, false);
}

void MainMenuController::hideWorldSelection() {
    playClick();
    // The question needs a record for level 24 and no stored answer. It takes the place of the
    // return, so the world panel stays until the player answers. rateLater() stores nothing, so
    // the question comes again next time.
    if (zv::Prefs::hasKey(getLevelKey(24)) && !zv::Prefs::hasKey(kRatedKey)) {
        setShown(rateUsPopup, true);
        return;
    }
    showMainButtons();
}

void MainMenuController::rateNow() {
    playClick();
    // A failure to open the link is only logged, so the answer is still stored and the popup still
    // closes.
    try {
        if (openLink) openLink(storePageLink);
    } catch (const std::exception& e) {
        zv::Log::warning(std::string("the store page could not be opened: ") + e.what());
    }
    zv::Prefs::setString(kRatedKey, "Y");
    // Only the popup closes; the world panel stays, and the next press of its back button reaches
    // the main buttons because the key now exists.
    setShown(rateUsPopup, false);
}

void MainMenuController::rateLater() {
    playClick();
    setShown(UIComponents, true);
    setShown(WorldPanel, false);
    setShown(rateUsPopup, false);
}

// Used by both the exit button and the back key. It records the panels to switch and the current
// frame: a request made in frame 100 is served by update() from frame 101 on.
void MainMenuController::requestExit() {
    isExitClicked = true;
    UIComponents2 = UIComponents;
    ExitPanel2 = ExitPanel;
    exitRequestFrame_ = zv::Time::frameCount();
}

void MainMenuController::showExitPanel() {
    playClick();
    requestExit();
    zv::Log::info("Exit");
}

void MainMenuController::serveExitRequest() {
    if (!isExitClicked) return;
    // Clearing the flag first makes each request count once; a second call finds nothing to do.
    isExitClicked = false;
    setShown(UIComponents2, false);
    setShown(ExitPanel2, true);
}

void MainMenuController::hideExitPanel() {
    playClick();
    setShown(UIComponents, true);
    setShown(ExitPanel, false);
}

void MainMenuController::quit() {
    playClick();
    zv::Log::info("Quit");
    // The actual quitting is left to a callback, and without one the press only clicks and logs.
    if (quitApplication) quitApplication();
}

// Sound() and Mute() store the 1 and 0 that the start routine reads back to choose the icon.
void MainMenuController::Sound() {
    playClick();
    setShown(sound, true);
    setShown(mute, false);
    zv::Prefs::setInt(kSoundKey, 1);
}

void MainMenuController::Mute() {
    playClick();
    setShown(sound, false);
    setShown(mute, true);
    zv::Prefs::setInt(kSoundKey, 0);
}

void MainMenuController::update() {
    // An exit request is served in the frame after it was made, as the ad service's exit component
    // would; whichever of the two comes first serves it.
    if (isExitClicked && zv::Time::frameCount() > exitRequestFrame_) serveExitRequest();

    // The settings panel has first claim on the back key, so one press cannot close it and also
    // act on the menu behind it.
    if (!zv::Input::getKeyDown(zv::Key::Escape) || SettingsPanel::takesBackKey()) return;
    // From the world panel the key goes back one step; from anywhere else in the menu it asks to
    // exit.
    if (WorldPanel && WorldPanel->activeSelf())
        showMainButtons();
    else
        requestExit();
}

// The strings are the keys used in scene data, so renaming a member must not change them.
ZV_COMPONENT(MainMenuController, f) {
    f.field("sound", &MainMenuController::sound);
    f.field("mute", &MainMenuController::mute);
    f.field("UIComponents", &MainMenuController::UIComponents);
    f.field("ExitPanel", &MainMenuController::ExitPanel);
    f.field("WorldPanel", &MainMenuController::WorldPanel);
    f.field("rateUsPopup", &MainMenuController::rateUsPopup);
    f.field("nStarCount", &MainMenuController::nStarCount);
    f.field("dStartCount", &MainMenuController::dStartCount);
    f.field("sStarCount", &MainMenuController::sStarCount);
    f.field("desertStars", &MainMenuController::desertStars);
    f.field("snowStars", &MainMenuController::snowStars);
    f.field("desertLock", &MainMenuController::desertLock);
    f.field("snowLock", &MainMenuController::snowLock);
    f.field("lockPopup", &MainMenuController::lockPopup);
    f.field("snowLockPopup", &MainMenuController::snowLockPopup);
    f.field("natureWorldTopText", &MainMenuController::natureWorldTopText);
    f.field("natureWorldBottomText", &MainMenuController::natureWorldBottomText);
    f.field("desertWorldTopText", &MainMenuController::desertWorldTopText);
    f.field("desertWorldBottomText", &MainMenuController::desertWorldBottomText);
    f.field("snowyWorldTopText", &MainMenuController::snowyWorldTopText);
    f.field("snowyWorldBottomText", &MainMenuController::snowyWorldBottomText);
    f.field("exitPanelText", &MainMenuController::exitPanelText);
    f.field("areYouSurePanelText", &MainMenuController::areYouSurePanelText);
    f.field("rateUsText", &MainMenuController::rateUsText);
    f.field("rateUsDescriptionText", &MainMenuController::rateUsDescriptionText);
    f.field("okayButtonText", &MainMenuController::okayButtonText);
    f.field("laterButtonText", &MainMenuController::laterButtonText);
    f.field("worldLockedText", &MainMenuController::worldLockedText);
    f.field("worldLockedDescriptionText", &MainMenuController::worldLockedDescriptionText);
    f.field("desLockTxt", &MainMenuController::desLockTxt);
    f.field("snowLockTxt", &MainMenuController::snowLockTxt);
    f.field("snowLockTitleText", &MainMenuController::snowLockTitleText);
    f.field("storePageLink", &MainMenuController::storePageLink);
}

// showMainButtons(), requestExit() and serveExitRequest() are not listed because they are inner
// steps, reached through these handlers and update().
ZV_METHODS(MainMenuController, m) {
    m.method("PlayGame", &MainMenuController::PlayGame);
    m.method("unlockPoupOkClick", &MainMenuController::unlockPoupOkClick);
    m.method("showWorldSelection", &MainMenuController::showWorldSelection);
    m.method("showWorldSelection2", &MainMenuController::showWorldSelection2);
    m.method("hideWorldSelection", &MainMenuController::hideWorldSelection);
    m.method("rateNow", &MainMenuController::rateNow);
    m.method("rateLater", &MainMenuController::rateLater);
    m.method("showExitPanel", &MainMenuController::showExitPanel);
    m.method("hideExitPanel", &MainMenuController::hideExitPanel);
    m.method("quit", &MainMenuController::quit);
    m.method("Sound", &MainMenuController::Sound);
    m.method("Mute", &MainMenuController::Mute);
}

}  // namespace zorvane

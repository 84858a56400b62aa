#include "progress/menuctrl.hpp"

#include "audio/audio_manager.hpp"
#include "core/global.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/method_registry.hpp"
#include "progress/progress_rules.hpp"
#include "progress/scene_loader.hpp"

namespace zorvane {

namespace {
constexpr int kLastSnowLevel = 36;
constexpr int kShopCadence = 5;
const char* const kLevelSelectScene = "LEVEL_SELECT_new";

void playClick() {
    AudioManager::playEffect(&AudioManager::ClickSound);
}

void startTriesAfresh() {
    Global::noOfTries = 0;
    Global::isSkipActive = false;
}
}  // namespace

namespace {
// The level the next button leads to; 0 after the snow world, which ends the game.
int nextLevelNumber(int level) {
    switch (level) {
        case 12:
            return 113;
        case 24:
            return 213;
        case 150:
            return 13;
        case 224:
            return 25;
        case kLastSnowLevel:
            return 0;
        default:
            return level + 1;
    }
}
}  // namespace

std::string menuctrl::getNextLevelScene(int level) {
    // The snow world ends the game: back to the selection rather than a level that is not there.
    const int next = nextLevelNumber(level);
    return next ? getLevelSceneName(next) : kLevelSelectScene;
}

void menuctrl::Load(int /*level*/) {
    Global::tutorialDisplaye = true;
    Global::noOfTries += 1;
    playClick();
    AdScript::call(&AdScript::resetData);
    AdScript::call(&AdScript::HideMediumBanner);
    SceneLoader::LoadAScene(getLevelSceneName(Global::currentLevel));
}

void menuctrl::NextLevel(int /*level*/) {
    playClick();
    AdScript::call(&AdScript::HideMediumBanner);
    const bool shopTurn = showShop % kShopCadence == 0;
    showShop += 1;
    if (!shopTurn) {
        LoadNextLevel();
        return;
    }
    // The shop's own continue button moves on later. Without a shop to show, move on now: a next
    // button that does nothing would leave the player stuck on the result panel.
    try {
        zv::Prefab::load(shopTemplate).instantiate();
    } catch (const zv::LoadError& e) {
        zv::Log::warning(std::string("menuctrl: no shop to show (") + e.what() + "); moving on");
        LoadNextLevel();
    }
}

void menuctrl::LoadNextLevel() {
    startTriesAfresh();
    enterNextLevel();
}

void menuctrl::enterNextLevel() {
    std::string next = getNextLevelScene(Global::currentLevel);
    // A next level that is not shipped would leave the player on the result panel, its next
    // button doing nothing: the level selection is the way on instead.
    if (!zv::SceneManager::sceneExists(next)) {
        zv::Log::warning("menuctrl: no scene '" + next + "' follows level " +
                         std::to_string(Global::currentLevel) + "; back to the level selection");
        next = kLevelSelectScene;
    }
    // Moving on past a world's last level takes the player into the next world: the level
    // selection they go back to, and the level's reports, follow them there.
    if (next != kLevelSelectScene)
        Global::world = std::string(getWorldCode(nextLevelNumber(Global::currentLevel)));
    SceneLoader::LoadAScene(next);
}

void menuctrl::GoBack() {
    startTriesAfresh();
    playClick();
    AdScript::call(&AdScript::HideMediumBanner);
    zv::SceneManager::loadScene(kLevelSelectScene);
}

ZV_COMPONENT(menuctrl, f) {}

ZV_METHODS(menuctrl, m) {
    m.method("Load", &menuctrl::Load);
    m.method("NextLevel", &menuctrl::NextLevel);
    m.method("LoadNextLevel", &menuctrl::LoadNextLevel);
    m.method("GoBack", &menuctrl::GoBack);
}

}  // namespace zorvane

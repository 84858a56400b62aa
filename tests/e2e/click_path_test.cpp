// A scripted player clicks through the shipped menus headless, through the same InputScript the
// window's --input-script option uses: splash, main menu, world panel, level selection, level 1
// and back. Fast and deterministic; the Xvfb run in window_path_test.cpp checks the real window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/input_script.hpp"
#include "core/level_runner.hpp"
#include "platform/app/gamepads.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_voice.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/text.hpp"
#include "progress/game_settings.hpp"
#include "progress/main_menu_controller.hpp"
#include "progress/menuctrl.hpp"
#include "progress/progress_rules.hpp"
#include "support/recorded_pull.hpp"
#include "support/scripted_paths.hpp"
#include "text/messages.hpp"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

class ClickPath : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::setLanguageOverride("en");
        zv::Prefs::openInMemory();
        resetLevelPlayState();
        zv::Application::clearQuit();
        MainMenuController::quitApplication = [] { zv::Application::quit(); };
    }
    void TearDown() override {
        MainMenuController::quitApplication = nullptr;
        GameSettings::reset();
        zv::Application::clearQuit();
        resetLevelPlayState();
        zv::Prefs::close();
    }
    // Plays `script` from the splash screen until it fails or the game quits (at most `maxSeconds`).
    // On a failure the last frame is kept as a PNG next to the test's scratch files.
    InputScript::Status play(InputScript& script, const std::string& name, float maxSeconds = 120) {
        zv::Engine engine;
        zv::HeadlessRunner runner(true, 960, 540);
        // The window reads the game controllers with its events; without one they are read here.
        zv::Gamepads pads;
        zv::AudioListener::openOutput(zv::AudioOutput::Silent);
        zv::SceneManager::loadSceneNow("Splash");
        // After the last step the game goes on (as it does in the window) until it quits by itself.
        InputScript::Status status = InputScript::Status::Running;
        int afterEnd = 0;
        for (int frame = 0; frame < maxSeconds * 60 && afterEnd < 60; ++frame) {
            pads.poll();
            runner.runFrames(1);
            if (zv::Application::quitRequested()) {
                status = InputScript::Status::Quit;
                break;
            }
            if (status == InputScript::Status::Finished)
                ++afterEnd;
            else if ((status = script.advance()) == InputScript::Status::Failed ||
                     status == InputScript::Status::Quit)
                break;
        }
        if (status != InputScript::Status::Finished && status != InputScript::Status::Quit) {
            fs::path dir = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e";
            fs::create_directories(dir);
            runner.savePng((dir / (name + ".png")).string());
        }
        zv::AudioListener::closeOutput();
        zv::Gamepads::detachVirtual();
        return status;
    }
};

TEST_F(ClickPath, FromTheSplashToLevelOneAndBackToTheExitPanel) {
    InputScript script = InputScript::load(fs::path(ZORVANE_SOURCE_DIR) / "tests/e2e/click_path.txt");
    EXPECT_EQ(play(script, "click_path"), InputScript::Status::Quit) << script.error();
}

// The scripted player wins level 1 with its recorded pull, moves on to level 2 and loses it by
// throwing every ball at the ground: "pull" goes through the slingshot the way a finger does and
// "wait-result" waits for whichever panel the level shows.
TEST_F(ClickPath, WinsAndLosesLevelsByPulling) {
    const std::string win = testing::recordedPull(1);
    ASSERT_FALSE(win.empty()) << "level 1 has no one-shot solution on record";
    InputScript script = InputScript::parse(
        std::string(testing::kScriptToLevelOne) + "pull " + win +
            "\n"
            "wait-result\n"
            "tap levelup\n"
            // The first next-level press of a run opens the shop; its continue button moves on.
            "0.5 tap ShopCanvas/panel/continue\n"
            "wait-scene LEVEL2\n"
            "pull 0.2,1.4\npull 0.2,1.4\npull 0.2,1.4\n"
            "wait-result\n"
            "tap failMenu\n"
            "wait-scene LEVEL_SELECT_new\n"
            "quit\n",
        "pulls");
    EXPECT_EQ(play(script, "pulls", 240), InputScript::Status::Quit) << script.error();
    EXPECT_EQ(zv::Prefs::getInt("level1"), 3) << "the win is saved with three stars";
    EXPECT_FALSE(zv::Prefs::hasKey("level2") && zv::Prefs::getInt("level2") > 0) << "the loss saves no stars";
}

// With the none network every advertising moment passes without an advertisement: the splash
// goes on when the app-open ad fails to load, the level ends reveal their buttons, and the player
// wins levels 1 to 3 in a row and goes back to the main menu.
TEST_F(ClickPath, WithoutAdvertisementsLevelsOneToThreeAndBackToTheMenu) {
    std::vector<std::string> log;
    zv::Log::setSink([&](std::string_view line) { log.emplace_back(line); });
    std::string text =
        "wait-scene MainMenu\n0.5 tap Canvas/UIComponents/play\n0.5 tap Canvas/WorldPanel/forestCard\n"
        "wait-scene LEVEL_SELECT_new\n0.5 tap Canvas/nWorld/ScrollView/Content/Page0/level1\n"
        "wait-scene LEVEL1\ntap TutorialUI/Done\n";
    for (int level = 1; level <= 3; ++level) {
        const std::string win = testing::recordedPull(level);
        ASSERT_FALSE(win.empty()) << "level " << level << " has no one-shot solution on record";
        text += "pull " + win + "\nwait-result\n";
        if (level == 1) text += "tap levelup\n0.5 tap ShopCanvas/panel/continue\nwait-scene LEVEL2\n";
        if (level == 2) text += "tap levelup\nwait-scene LEVEL3\n";
    }
    text +=
        "tap Canvas/gameOverPanel/menu\nwait-scene LEVEL_SELECT_new\n0.5 tap Canvas/nWorld/menu\nwait-scene "
        "MainMenu\nquit\n";
    InputScript script = InputScript::parse(text, "none_levels");
    EXPECT_EQ(play(script, "none_levels", 240), InputScript::Status::Quit) << script.error();
    zv::Log::setSink(nullptr);
    for (int level = 1; level <= 3; ++level) EXPECT_EQ(zv::Prefs::getInt("level" + std::to_string(level)), 3);
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("Failed to load the ad. (reason: no fill for 'zorvane/app-open/launch')"));
    EXPECT_TRUE(has("Adapter: house not ready."));
    EXPECT_FALSE(has("HandleAdOpened event received")) << "no advertisement on the way";
}

// From level 12 the next-level button leads into the forest's second part, level 113, and on:
// the player, with levels 1-11 passed, opens level 12 from the selection and wins each level
// with its recorded shots.
TEST_F(ClickPath, NextFromLevelTwelveGoesOnIntoLevelsOneHundredThirteenAndOneHundredFourteen) {
    for (int level = 1; level <= 11; ++level) zv::Prefs::setInt("level" + std::to_string(level), 3);
    std::string script =
        "wait-scene MainMenu\n"
        "0.5 tap Canvas/UIComponents/play\n"
        "0.5 tap Canvas/WorldPanel/forestCard\n"
        "wait-scene LEVEL_SELECT_new\n"
        "0.5 tap Canvas/nWorld/next\n"
        "1 tap Canvas/nWorld/ScrollView/Content/Page1/level12\n";
    for (int level : {12, 113}) {
        const std::vector<std::string> shots = testing::recordedPulls(level);
        ASSERT_FALSE(shots.empty()) << "level " << level << " has no solution on record";
        script += "wait-scene LEVEL" + std::to_string(level) + "\n";
        for (const std::string& pull : shots) script += "pull " + pull + "\n";
        script += "wait-result\ntap levelup\n";
        // The first next-level press of a run opens the shop; its continue button moves on.
        if (level == 12) script += "0.5 tap ShopCanvas/panel/continue\n";
    }
    script += "wait-scene LEVEL114\nquit\n";
    InputScript steps = InputScript::parse(script, "next_from_12");
    EXPECT_EQ(play(steps, "next_from_12", 240), InputScript::Status::Quit) << steps.error();
    EXPECT_EQ(zv::Prefs::getInt("level12"), 3);
    EXPECT_EQ(zv::Prefs::getInt("level113"), 3);
}

bool sceneShipped(int level) {
    return fs::exists(fs::path(ZORVANE_SOURCE_DIR) / "assets/scenes" / (getLevelSceneName(level) + ".json"));
}

// The steps that win levels one after another through the result panel's next button, from
// `first` on, with each level's recorded shots, until next leads to the level selection (after the
// game's last level, or before a level that is not built yet) or, once `last` is won, to the scene
// that follows it. `presses` counts next presses for the shop's turns (the first of a run and every
// fifth after it); `walked` collects the levels won.
std::string winOnThroughNext(int first, int& presses, std::vector<int>& walked, int last = 0) {
    std::ostringstream steps;
    std::string scene = getLevelSceneName(first);
    while (scene != "LEVEL_SELECT_new") {
        const int level = std::stoi(scene.substr(5));
        if (level != 1) steps << "wait-scene " << scene << "\n";  // level 1 is entered with its tutorial
        for (const std::string& pull : testing::recordedPulls(level)) steps << "pull " << pull << "\n";
        steps << "wait-result\n0.5 tap levelup\n";
        if (presses++ % 5 == 0) steps << "1 tap ShopCanvas/panel/continue\n";
        walked.push_back(level);
        scene = menuctrl::getNextLevelScene(level);
        if (level == last) break;
        if (scene != "LEVEL_SELECT_new" && !sceneShipped(std::stoi(scene.substr(5))))
            scene = "LEVEL_SELECT_new";
    }
    steps << "wait-scene " << scene << "\n";
    return steps.str();
}

// The forest's closing levels: from level 138, opened in the selection's list, next leads through
// 139 ... 150 and, after the world's last level, into the desert's first (not back to the
// selection). With three stars everywhere the forest holds all 150 of its stars and the desert's
// levels are open.
TEST_F(ClickPath, NextFromLevel138WalksTheForestsLastLevelsIntoTheDesert) {
    if (!sceneShipped(150)) GTEST_SKIP() << "level 150 is not built yet";
    for (int level : getWorldLevels("N"))
        if (level < 138 || level > 150) zv::Prefs::setInt("level" + std::to_string(level), 3);
    menuctrl::showShop = 0;
    int presses = 0;
    std::vector<int> walked;
    std::string steps =
        "wait-scene MainMenu\n0.5 tap Canvas/UIComponents/play\n0.5 tap Canvas/WorldPanel/forestCard\n"
        "wait-scene LEVEL_SELECT_new\n0.5 tap Canvas/nWorld/next\n0.5 tap Canvas/nWorld/next\n"
        "0.5 tap Canvas/nWorld/next\n1 tap Canvas/nWorld/ScrollView/Content/Page3/List/Rows/level138\n";
    steps += winOnThroughNext(138, presses, walked, 150);
    // Past the forest's end the desert is the world in play: the back key opens its selection,
    // where its first level is open.
    steps +=
        "1 key escape\nwait-scene LEVEL_SELECT_new\n"
        "0.5 tap Canvas/dWorld/ScrollView/Content/Page0/level13\nwait-scene LEVEL13\nquit\n";
    InputScript script = InputScript::parse(steps, "forest_end");
    EXPECT_EQ(play(script, "forest_end", 600), InputScript::Status::Quit) << script.error();
    std::vector<int> closing;
    for (int level = 138; level <= 150; ++level) closing.push_back(level);
    EXPECT_EQ(walked, closing);
    for (int level : walked)
        EXPECT_EQ(zv::Prefs::getInt("level" + std::to_string(level)), 3) << "level " << level;
    EXPECT_EQ(getNatureStars(), 150);
}

// From a fresh store the scripted player plays the whole game through the result panel's next
// button, 1 ... 12 -> 113 ... 150 -> 13 ... 24 -> 213 ... 224 -> 25 ... 36 -> the level selection,
// each level won with its shots on record (read from assets/solutions.json, so a level recorded
// again keeps the walk working) and saved with three stars, through the shop's turns. Where a
// world's chain meets a level that is not built yet, next leads to the level selection; the walk
// then goes on from the next world's first level through the main menu, the levels still to come
// counted as passed so that the world gates open as they will.
TEST_F(ClickPath, NextWalksTheWholeGameFromAFreshStore) {
    std::vector<int> toCome;
    for (int level : getLevelsInPlayOrder())
        if (!sceneShipped(level)) {
            toCome.push_back(level);
            zv::Prefs::setInt("level" + std::to_string(level), 3);
        }
    menuctrl::showShop = 0;  // the shop's turns are counted from this run's first next press
    int presses = 0;
    std::vector<int> walked;
    std::string steps = testing::kScriptToLevelOne;
    steps += winOnThroughNext(1, presses, walked);
    // Each world's way in from the main menu (back from a selection, it shows the world panel), used
    // only when the chain before it broke off.
    const struct {
        int first;
        const char* card;
        const char* panel;
    } worlds[] = {{13, "desertCard", "dWorld"}, {25, "snowCard", "sWorld"}};
    for (const auto& world : worlds) {
        if (std::find(walked.begin(), walked.end(), world.first) != walked.end()) continue;
        // The selection shows the world of the level last won.
        const std::string leftFrom =
            std::string(1, static_cast<char>(std::tolower(getWorldCode(walked.back())[0]))) + "World";
        steps += "0.5 tap Canvas/" + leftFrom + "/menu\nwait-scene MainMenu\n0.5 tap Canvas/WorldPanel/" +
                 world.card + "\nwait-scene LEVEL_SELECT_new\n0.5 tap Canvas/" + world.panel +
                 "/ScrollView/Content/Page0/level" + std::to_string(world.first) + "\n";
        steps += winOnThroughNext(world.first, presses, walked);
    }
    steps += "quit\n";
    InputScript script = InputScript::parse(steps, "whole_game");
    EXPECT_EQ(play(script, "whole_game", 3600), InputScript::Status::Quit) << script.error();
    for (int level : walked)
        EXPECT_EQ(zv::Prefs::getInt("level" + std::to_string(level)), 3) << "level " << level;
    // Until every level is built, the walk says which it counted as passed and which built ones it
    // could not reach (behind a level still to come in their world).
    std::ostringstream unreached, missing;
    for (int level : getLevelsInPlayOrder())
        if (sceneShipped(level) && std::find(walked.begin(), walked.end(), level) == walked.end())
            unreached << " " << level;
    for (int level : toCome) missing << " " << level;
    if (!toCome.empty())
        std::cout << "levels not built yet, counted as passed:" << missing.str()
                  << "\nbuilt levels behind them, not walked:" << unreached.str() << "\n";
    else
        EXPECT_EQ(unreached.str(), "") << "every level is built: the walk must reach them all";
}

// No mouse at all: the focus ring through the menus, the keys aim and throw, the result panel's
// next-level button, first with the keyboard, then with a virtual gamepad through SDL's game
// controller layer.
TEST_F(ClickPath, KeyboardOrGamepadAloneWinLevelOneAndGoOnToLevelTwo) {
    for (const char* name : {"keyboard_path", "gamepad_path"}) {
        SCOPED_TRACE(name);
        resetLevelPlayState();
        zv::Prefs::openInMemory();
        InputScript script =
            InputScript::load(fs::path(ZORVANE_SOURCE_DIR) / "tests/e2e" / (std::string(name) + ".txt"));
        EXPECT_EQ(play(script, name), InputScript::Status::Finished) << script.error();
        EXPECT_EQ(zv::Prefs::getInt("level1"), 3);
    }
}

// The settings panel from the main menu: the language picked there shows on the menu at once and
// on the next screen, the back key closes only the panel, and the choice and the volumes come back
// on the next start from the settings file.
TEST_F(ClickPath, SettingsChosenInThePanelApplyAtOnceAndSurviveARestart) {
    const fs::path config = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / "settings_config";
    fs::remove_all(config);
    GameSettings::load(config, false);
    const std::string box = "Canvas/SettingsPanel/panel/box/";
    InputScript script = InputScript::parse(
        "wait-scene MainMenu\n"
        "1.5 tap Canvas/UIComponents/settings\n"
        "0.3 tap " +
            box +
            "languageNext\n"  // System -> English
            "0.2 tap " +
            box +
            "languageNext\n"  // -> Français
            "0.2 tap " +
            box +
            "musicDown\n"
            "0.2 tap " +
            box +
            "musicDown\n"
            "0.2 key escape\n"
            "0.5 tap Canvas/UIComponents/play\n"
            "1 tap Canvas/WorldPanel/forestCard\n"
            "wait-scene LEVEL_SELECT_new\n",
        "settings");
    const std::string french(message(MessageId::NatureWorldTop, zv::SystemLanguage::French));
    std::string seenOnMenu;
    {
        zv::Engine engine;
        zv::HeadlessRunner runner(false);
        zv::AudioListener::openOutput(zv::AudioOutput::Silent);
        zv::SceneManager::loadSceneNow("Splash");
        for (int frame = 0; frame < 60 * 60; ++frame) {
            runner.runFrames(1);
            if (zv::SceneManager::activeSceneName() == "MainMenu")
                if (zv::Object* t = zv::findObject("Canvas/WorldPanel/forestCard/natureWorldTopText"))
                    seenOnMenu = t->getComponent<zv::Text>()->text;
            const auto status = script.advance();
            ASSERT_NE(status, InputScript::Status::Failed) << script.error();
            if (status == InputScript::Status::Finished) break;
        }
        EXPECT_FALSE(zv::findObject("ExitPanel")) << "the back key closed the settings panel, not the menu";
        zv::AudioListener::closeOutput();
    }
    EXPECT_EQ(seenOnMenu, french) << "the world panel opened after the change speaks French";
    EXPECT_EQ(zv::systemLanguage(), zv::SystemLanguage::French);
    EXPECT_EQ(GameSettings::current.musicVolume, 80);
    EXPECT_NEAR(zv::AudioVoice::getGroupVolume(zv::SoundGroup::Music), 0.8f, 1e-6f);

    // A new start reads the file.
    GameSettings::reset();
    zv::setLanguageOverride("en");
    GameSettings::load(config, false);
    EXPECT_EQ(zv::systemLanguage(), zv::SystemLanguage::French);
    EXPECT_EQ(GameSettings::current.musicVolume, 80);
    // A language given on the command line wins for that run.
    GameSettings::reset();
    zv::setLanguageOverride("ja");
    GameSettings::load(config, true);
    EXPECT_EQ(zv::systemLanguage(), zv::SystemLanguage::Japanese);
    GameSettings::reset();
    fs::remove_all(config);
}

}  // namespace
}  // namespace zorvane

// A scripted player clicks through the shipped menus headless, through the same InputScript the
// window's --input-script option uses: splash, main menu, world panel, level selection, level 1
// and back. Fast and deterministic; the Xvfb run in window_path_test.cpp checks the real window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/input_script.hpp"
#include "core/level_runner.hpp"
#include "platform/app/gamepads.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/store/prefs.hpp"
#include "progress/main_menu_controller.hpp"
#include "support/recorded_pull.hpp"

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
        "wait-scene MainMenu\n"
        "0.5 tap Canvas/UIComponents/play\n"
        "0.5 tap Canvas/WorldPanel/forestCard\n"
        "wait-scene LEVEL_SELECT_new\n"
        "0.5 tap Canvas/nWorld/ScrollView/Content/Page0/level1\n"
        "wait-scene LEVEL1\n"
        "tap TutorialUI/Done\n"
        "pull " +
            win +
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

}  // namespace
}  // namespace zorvane

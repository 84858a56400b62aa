// The real game in a real window under Xvfb, driven by the scripted player: the splash screen
// reaches the main menu, a click path goes to level 1 and back, and the exit panel's yes button
// closes the window with exit code 0.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/recorded_pull.hpp"
#include "support/run_zorvane.hpp"

namespace {

namespace fs = std::filesystem;
using zorvane::testing::haveTool;
using zorvane::testing::kWindowChildEnv;
using zorvane::testing::runZorvane;
using zorvane::testing::ZorvaneRun;

class WindowPath : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTool("xvfb-run"))
            GTEST_SKIP() << "xvfb-run is not installed (scripts/bootstrap installs xvfb)";
        dir_ =
            fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / ("window_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Plays in a window on a fresh store with the given script and extra play options (on the
    // none ad network unless `ads` names another, so no advertisement waits for a click). The exit
    // code is the game's own, written from inside the X session: xvfb-run's clean-up of its
    // temporary folder can fail when several X servers stop at once, and that is not the game's.
    ZorvaneRun play(const fs::path& script, const std::string& extra = "--trace",
                    const std::string& ads = "none") {
        const fs::path codeFile = dir_ / "exit_code";
        fs::remove(codeFile);
        const std::string prefix =
            std::string("xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'env -u SDL_VIDEODRIVER ") +
            kWindowChildEnv + " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=\"" + (dir_ / "config").string() +
            "\" timeout 300 \"$@\"; echo $? > \"" + codeFile.string() + "\"' sh";
        ZorvaneRun r = runZorvane("--data-dir '" + (dir_ / "data").string() + "' --lang en --ads " + ads +
                                      " play --input-script '" + script.string() + "' " + extra,
                                  prefix);
        std::ifstream code(codeFile);
        if (int c = -1; code >> c) r.code = c;
        return r;
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(WindowPath, ClicksToLevelOneAndBackThenTheExitPanelClosesTheWindow) {
    ZorvaneRun r = play(fs::path(ZORVANE_SOURCE_DIR) / "tests/e2e/click_path.txt");
    EXPECT_EQ(r.code, 0) << r.all();
    EXPECT_EQ(r.out,
              "scene Splash\nscene MainMenu\nscene LEVEL_SELECT_new\nscene LEVEL1\nscene LEVEL_SELECT_new\n"
              "scene MainMenu\n")
        << r.err;
}

TEST_F(WindowPath, AStepThatCannotBeDoneFailsTheRunAndSaysWhy) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait-scene MainMenu\nwait-scene LEVEL7 1\n", "scene 'LEVEL7' did not become active within 1 s"},
        {"wait-scene MainMenu\ntap Canvas/NoSuchPanel/ok\n", "no active UI object 'Canvas/NoSuchPanel/ok'"},
        // The exit panel is hidden until the exit button is pressed.
        {"wait-scene MainMenu\ntap Canvas/ExitPanel/box/yes\n",
         "no active UI object 'Canvas/ExitPanel/box/yes'"},
    };
    for (const Case& c : cases) {
        ZorvaneRun r = play(write("failing.txt", c.script));
        EXPECT_EQ(r.code, 1) << c.script << r.all();
        EXPECT_NE(r.err.find("failing.txt:2: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(WindowPath, QuitClosesTheWindowAtOnce) {
    ZorvaneRun r = play(write("quit.txt", "wait-scene MainMenu\nquit\n"), "");
    EXPECT_EQ(r.code, 0) << r.all();
    EXPECT_EQ(r.out, "") << "no trace without --trace";
}

// A virtual gamepad in the real window: plugged in through SDL's virtual joystick while the game
// runs, it takes the game from the main menu to a win in level 1, on to level 2 and into the pause
// panel with its start button, and on to the settings panel. Pictures of the focus ring on each screen stay
// in test_scratch/e2e/gamepad/ to be looked at.
TEST_F(WindowPath, AGamepadPluggedInWhileRunningPlaysToLevelTwoAndPauses) {
    const fs::path shots = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / "gamepad";
    fs::create_directories(shots);
    auto snap = [&](const char* name) {
        return "snap " + (shots / (std::string(name) + ".png")).string() + "\n";
    };
    ZorvaneRun r = play(write(
        "pad.txt",
        "wait-scene MainMenu\n0.5 pad south\n0.3 " + snap("menu") + "pad south\n1.2 " + snap("world_panel") +
            "pad south\nwait-scene LEVEL_SELECT_new\n1 " + snap("level_selection") +
            "pad south\nwait-scene LEVEL1\n3 pad south\n"
            "5 pad left 0.95\npad up 0.1\npad south\n"
            "8 pad south\n0.3 " +
            snap("level_cleared") +
            "pad south\n1 pad south\nwait-scene LEVEL2\n"
            "3 pad start\n0.5 pad south\n0.3 " +
            snap("pause") + "pad down\n0.2 pad right\n0.3 pad south\n1 " + snap("settings") + "quit\n"));
    EXPECT_EQ(r.code, 0) << r.all();
    EXPECT_EQ(r.out, "scene Splash\nscene MainMenu\nscene LEVEL_SELECT_new\nscene LEVEL1\nscene LEVEL2\n")
        << r.err;
    for (const char* f : {"menu", "world_panel", "level_selection", "level_cleared", "pause", "settings"})
        EXPECT_TRUE(fs::exists(shots / (std::string(f) + ".png"))) << f;
}

// The house network in the window: the app-open card at launch, an interstitial when the forest
// is opened, the medium rectangle and an interstitial at the end of a level won by a pull, and an
// interstitial on the third pause, each closed by its close button. The pictures stay in
// test_scratch/e2e/house_ads/ to be looked at.
TEST_F(WindowPath, TheHouseNetworksAdvertisementsComeAtTheirMomentsAndClose) {
    const std::string win = zorvane::testing::recordedPull(1);
    ASSERT_FALSE(win.empty());
    const fs::path shots = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / "house_ads";
    fs::create_directories(shots);
    for (const char* f : {"app_open", "menu_banner", "world_interstitial", "level_end_interstitial",
                          "level_end_mrec", "pause_interstitial"})
        fs::remove(shots / (std::string(f) + ".png"));
    auto snap = [&](const char* name) {
        return "snap " + (shots / (std::string(name) + ".png")).string() + "\n";
    };
    const std::string close = "2.2 tap HouseAds/card/close\n";
    const std::string pause = "0.3 tap Canvas/PauseUI/pauseBtn\n",
                      resume = "0.3 tap Canvas/PauseUI/gamePausePanel/panel/resumeBtn\n";
    ZorvaneRun r = play(
        write("house.txt",
              "3.6 " + snap("app_open") + close + "wait-scene MainMenu\n2 " + snap("menu_banner") +
                  "tap Canvas/UIComponents/play\n0.5 tap Canvas/WorldPanel/forestCard\n1 " +
                  snap("world_interstitial") + close +
                  "wait-scene LEVEL_SELECT_new\n"
                  "0.5 tap Canvas/nWorld/ScrollView/Content/Page0/level1\n"
                  "wait-scene LEVEL1\ntap TutorialUI/Done\npull " +
                  win + "\nwait-result\n1.6 " + snap("level_end_interstitial") + close + "0.5 " +
                  snap("level_end_mrec") +
                  "tap levelup\n0.5 tap ShopCanvas/panel/continue\nwait-scene LEVEL2\n1" + pause + resume +
                  pause + resume + pause + "1 " + snap("pause_interstitial") + close + resume + "quit\n"),
        "--trace", "house");
    EXPECT_EQ(r.code, 0) << r.all();
    EXPECT_EQ(r.out, "scene Splash\nscene MainMenu\nscene LEVEL_SELECT_new\nscene LEVEL1\nscene LEVEL2\n")
        << r.err;
    auto lines = [&](const std::string& line) {
        size_t n = 0;
        for (size_t at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(lines("Displayed app open ad"), 1u);
    EXPECT_EQ(lines("Closed app open ad"), 1u);
    EXPECT_EQ(lines("HandleAdOpened event received"), 3u) << "world opened, level end, third pause";
    EXPECT_EQ(lines("HandleAdClosed event received"), 3u);
    for (const char* f : {"app_open", "menu_banner", "world_interstitial", "level_end_interstitial",
                          "level_end_mrec", "pause_interstitial"})
        EXPECT_TRUE(fs::exists(shots / (std::string(f) + ".png"))) << f;
}

// The rewarded journeys in the window on the house network: the shop opened by the first
// next-level press unlocks a ball skin by its video, the next level's balls wear it, a narrow loss
// there offers the extra ball, whose video brings it, and it wins the level. Pictures of each step
// stay in test_scratch/e2e/house_rewarded/ to be looked at.
TEST_F(WindowPath, TheShopUnlockAndTheExtraBallRunOnTheHouseNetwork) {
    const std::string win1 = zorvane::testing::recordedPull(1), win2 = zorvane::testing::recordedPull(2);
    ASSERT_FALSE(win1.empty() || win2.empty());
    const fs::path shots = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / "house_rewarded";
    fs::create_directories(shots);
    auto snap = [&](const char* name) {
        return "snap " + (shots / (std::string(name) + ".png")).string() + "\n";
    };
    const std::string close = "tap HouseAds/card/close\n", miss = "pull 0.2,1.4\n";
    ZorvaneRun r =
        play(write("rewarded.txt",
                   "3.6 " + close +
                       "wait-scene MainMenu\n1 tap Canvas/UIComponents/play\n"
                       "0.5 tap Canvas/WorldPanel/forestCard\n3.2 " +
                       close +
                       "wait-scene LEVEL_SELECT_new\n0.5 tap Canvas/nWorld/ScrollView/Content/Page0/level1\n"
                       "wait-scene LEVEL1\ntap TutorialUI/Done\npull " +
                       win1 + "\nwait-result\n3.8 " + close + "0.5 tap levelup\n0.5 " + snap("shop") +
                       "0.3 tap ShopCanvas/panel/balls/item3\n1 " + snap("shop_video") + "8.5 " + close + "2 " +
                       snap("shop_unlocked") +
                       "tap ShopCanvas/SuccessfullReward/box/ok\n0.3 tap ShopCanvas/panel/continue\n"
                       "wait-scene LEVEL2\n3 " +
                       snap("new_ball") + miss + miss + miss + "wait-result\n1 " + snap("extra_ball_offer") +
                       "4 " + snap("extra_ball_video") + "8.5 " + close + "pull " + win2 + "\nwait-result\n2 " +
                       snap("won_with_the_extra_ball") + "quit\n"),
             "--trace", "house");
    EXPECT_EQ(r.code, 0) << r.all();
    EXPECT_EQ(r.out, "scene Splash\nscene MainMenu\nscene LEVEL_SELECT_new\nscene LEVEL1\nscene LEVEL2\n")
        << r.err;
    EXPECT_NE(r.err.find("Grant Ball now To User..."), std::string::npos) << r.err;
    auto stored = [&](const char* key) {
        return runZorvane("--data-dir '" + (dir_ / "data").string() + "' prefs get " + key).out;
    };
    EXPECT_EQ(stored("BallItem3"), "1\n");
    EXPECT_EQ(stored("BallSelected"), "3\n");
    EXPECT_EQ(stored("level2"), "1\n") << "won with the extra ball: no ball left, one star";
}

// Level 5 replayed until its try budget is used up: the skip button comes, its popup's video is
// watched on the house network, and the next level loads with level 5 recorded as passed.
TEST_F(WindowPath, AWatchedVideoSkipsLevelFiveAfterThreeReplays) {
    for (int level = 1; level <= 4; ++level)
        runZorvane("--data-dir '" + (dir_ / "data").string() + "' prefs set level" + std::to_string(level) +
                   " 3");
    const fs::path shots = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / "house_rewarded";
    fs::create_directories(shots);
    auto snap = [&](const char* name) {
        return "snap " + (shots / (std::string(name) + ".png")).string() + "\n";
    };
    const std::string close = "tap HouseAds/card/close\n", replay = "3 tap Canvas/PauseUI/replayBtn\n";
    ZorvaneRun r = play(
        write("skip.txt", "3.6 " + close +
                              "wait-scene MainMenu\n1 tap Canvas/UIComponents/play\n"
                              "0.5 tap Canvas/WorldPanel/forestCard\n3.2 " +
                              close +
                              "wait-scene LEVEL_SELECT_new\n"
                              "0.5 tap Canvas/nWorld/ScrollView/Content/Page0/level5\nwait-scene LEVEL5\n" +
                              replay + replay + replay + "3 " + snap("skip_button") +
                              "tap Canvas/PopUps/skipButton\n0.5 " + snap("skip_popup") +
                              "tap Canvas/PopUps/skipPopup/box/watchVideoBtn\n2 " + snap("skip_video") +
                              "8.5 " + close + "0.5 " + snap("skipping") + "wait-scene LEVEL6\nquit\n"),
        "--trace", "house");
    EXPECT_EQ(r.code, 0) << r.all();
    EXPECT_EQ(r.out, "scene Splash\nscene MainMenu\nscene LEVEL_SELECT_new\nscene LEVEL5\nscene LEVEL6\n")
        << r.err;
    EXPECT_EQ(runZorvane("--data-dir '" + (dir_ / "data").string() + "' prefs get level5").out, "0\n");
}

}  // namespace

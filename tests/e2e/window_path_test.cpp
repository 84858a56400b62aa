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
        if (!haveTool("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/bootstrap installs xvfb)";
        dir_ = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / ("window_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Plays in a window on a fresh store with the given script and extra play options. The exit
    // code is the game's own, written from inside the X session: xvfb-run's clean-up of its
    // temporary folder can fail when several X servers stop at once, and that is not the game's.
    ZorvaneRun play(const fs::path& script, const std::string& extra = "--trace") {
        const fs::path codeFile = dir_ / "exit_code";
        fs::remove(codeFile);
        const std::string prefix = std::string("xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'env -u SDL_VIDEODRIVER ") +
                                   kWindowChildEnv + " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=\"" +
                                   (dir_ / "config").string() + "\" timeout 300 \"$@\"; echo $? > \"" +
                                   codeFile.string() + "\"' sh";
        ZorvaneRun r = runZorvane("--data-dir '" + (dir_ / "data").string() + "' --lang en play --input-script '" +
                                      script.string() + "' " + extra,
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
        {"wait-scene MainMenu\ntap Canvas/ExitPanel/box/yes\n", "no active UI object 'Canvas/ExitPanel/box/yes'"},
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

}  // namespace

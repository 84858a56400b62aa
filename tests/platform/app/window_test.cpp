// The window's remembered settings, its coordinate mapping, and a real window under X.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/app.hpp"
#include "platform/app/window.hpp"
#include "platform/app/window_settings.hpp"
#include "platform/engine/camera.hpp"
#include "platform/render/render_system.hpp"

namespace fs = std::filesystem;

namespace {

fs::path scratchDir(const std::string& name) {
    fs::path dir = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "app" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

TEST(WindowSettings, RoundTripsSizeAndPosition) {
    fs::path dir = scratchDir("settings") / "nested";  // created on save
    zv::WindowSettings s{1600, 900, 40, 60};
    ASSERT_TRUE(s.save(dir));
    EXPECT_EQ(zv::WindowSettings::load(dir), s);
    EXPECT_FALSE(fs::exists(dir / "window.json.part"));
}

TEST(WindowSettings, DamagedOrAbsurdFilesGiveDefaults) {
    const std::string files[] = {
        "",
        "{not json",
        "[1, 2]",
        R"({"width": 100, "height": 50})",
        R"({"width": "wide", "height": 700})",
        R"({"width": 99999999, "height": 700})",
    };
    fs::path dir = scratchDir("damaged");
    for (const std::string& text : files) {
        writeFile(dir / "window.json", text);
        EXPECT_EQ(zv::WindowSettings::load(dir), zv::WindowSettings{}) << text;
    }
    writeFile(dir / "window.json", R"({"width": 1000, "height": 700, "x": 5})");
    zv::WindowSettings half = zv::WindowSettings::load(dir);
    EXPECT_EQ(half.width, 1000);
    EXPECT_FALSE(half.x.has_value()) << "a position needs both coordinates";
}

TEST(WindowSettings, TheWindowOpensWhollyInsideTheUsableArea) {
    struct Case {
        const char* what;
        zv::WindowSettings saved;
        zv::ScreenRect area, want;
    };
    const zv::ScreenRect fullHd{0, 0, 1920, 1050}, small{0, 0, 1024, 740}, right{1920, 30, 1280, 1000};
    const Case cases[] = {
        {"first start: centred", {1280, 720, {}, {}}, fullHd, {320, 165, 1280, 720}},
        {"where it was left", {1280, 720, 224, 246}, fullHd, {224, 246, 1280, 720}},
        {"too big for a small screen: shrunk, never at x < 0",
         {1280, 720, {}, {}},
         small,
         {0, 10, 1024, 720}},
        {"saved off the left edge", {1280, 720, -128, 24}, small, {0, 20, 1024, 720}},
        {"saved past the bottom right", {800, 600, 1700, 900}, fullHd, {1120, 450, 800, 600}},
        {"a second display", {800, 600, 2000, 100}, right, {2000, 100, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.saved.placeIn(c.area), c.want) << c.what;
}

TEST(WindowSettings, FolderFollowsXdgConfigHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/cfg", "/home/a", "/cfg/zorvane"},
        {"relative/cfg", "/home/a", "/home/a/.config/zorvane"},  // relative values are ignored
        {nullptr, "/home/a", "/home/a/.config/zorvane"},
        {nullptr, nullptr, nullptr},  // no HOME: the home of the user's entry in the password database
    };
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        const fs::path want =
            c.want ? fs::path(c.want) : fs::path(getpwuid(getuid())->pw_dir) / ".config/zorvane";
        EXPECT_EQ(zv::WindowSettings::defaultFolder(), want) << (c.xdg ? c.xdg : "(unset)");
    }
    oldXdg ? setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    oldHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
}

TEST(Window, OutputPixelsMapToTheGameViewFromTheBottomLeft) {
    const zv::ViewRect view{0, 75, 800, 450};  // 800x600 output, bars above and below
    struct Case {
        zv::Vec2 output, want;
    };
    const Case cases[] = {
        {{0, 525}, {0, 0}},        // bottom-left corner of the view
        {{800, 75}, {800, 450}},   // top-right corner
        {{400, 300}, {400, 225}},  // centre
        {{10, 20}, {10, 505}},     // in the top bar: above the view
    };
    for (const Case& c : cases) EXPECT_EQ(zv::Window::outputToView(c.output, view), c.want);
}

// Runs in a child process on an X display: opens the window at 4:3, checks the letterbox, closes.
TEST(WindowChild, OpensLetterboxesAndCloses) {
    const char* dir = std::getenv("ZV_WINDOW_CHILD");
    if (!dir) GTEST_SKIP() << "runs only as the child of Window.OpensUnderX";
    writeFile(fs::path(dir) / "window.json", R"({"width": 800, "height": 600})");
    int frames = 0;
    zv::ViewRect seen;
    int screenW = 0, screenH = 0;
    zv::AppOptions options;
    options.firstScene = "render_demo";
    options.configDir = dir;
    options.onFrame = [&] {
        seen = zv::RenderSystem::get().view();
        screenW = zv::Screen::width();
        screenH = zv::Screen::height();
        return ++frames < 10;
    };
    int rc = zv::runWindowed(options);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(frames, 10);
    std::printf("view %d %d %d %d screen %d %d\n", seen.x, seen.y, seen.width, seen.height, screenW, screenH);
    EXPECT_EQ(zv::WindowSettings::load(dir).width, 800) << "the size is remembered on close";
}

TEST(Window, OpensUnderX) {
    const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    if (!display && !xvfb) GTEST_SKIP() << "no X display and no xvfb-run";
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    fs::path dir = scratchDir("window");
    fs::path log = dir / "child.log";
    // SDL's X11 backend loads and unloads system libraries whose allocations the leak checker of
    // sanitizer builds can neither name nor suppress; this run checks the window's behaviour.
    // The exit code is the child's own, written inside the X session: xvfb-run's clean-up of its
    // temporary folder can fail when several X servers stop at once, and that is not the window's.
    fs::path codeFile = dir / "child.code";
    std::string cmd =
        "env -u SDL_VIDEODRIVER ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
        "ZV_WINDOW_CHILD='" +
        dir.string() + "' " +
        (display ? std::string() : std::string("xvfb-run -a -s '-screen 0 1280x1024x24' ")) +
        "sh -c '\"$0\" \"$@\"; echo $? > \"" + codeFile.string() + "\"' '" + self +
        "' --gtest_filter=WindowChild.* > '" + log.string() + "' 2>&1";
    std::system(cmd.c_str());
    int rc = -1;
    std::ifstream(codeFile) >> rc;
    std::stringstream out;
    out << std::ifstream(log).rdbuf();
    EXPECT_EQ(rc, 0) << out.str();
    EXPECT_NE(out.str().find("view 0 75 800 450 screen 800 450"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("[  PASSED  ] 1 test"), std::string::npos) << out.str();
}

}  // namespace

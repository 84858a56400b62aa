// The share panel in a real window under Xvfb: after "copy", another program on the same desktop
// reads the subject and the store web link from the clipboard while the game is still running.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "device/store_links.hpp"
#include "support/run_zorvane.hpp"

namespace {

namespace fs = std::filesystem;
using zorvane::testing::haveTool;
using zorvane::testing::kWindowChildEnv;
using zorvane::testing::runZorvane;

TEST(ShareWindow, CopyPutsTheSubjectAndTheStoreWebLinkOnTheDesktopsClipboard) {
    if (!haveTool("xvfb-run") || !haveTool("xclip"))
        GTEST_SKIP() << "needs xvfb-run and xclip (scripts/bootstrap installs both)";
    const fs::path dir =
        fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "e2e" / ("share_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << "wait-scene MainMenu\n"
                                         "0.5 tap Canvas/UIComponents/share\n"
                                         "0.5 tap Canvas/ShareUI/sharePanel/box/copy\n"
                                         "20 quit\n";
    const fs::path clip = dir / "clipboard.txt";
    // The game runs in the background; a second program polls the clipboard until the text is there
    // (or the game has ended), then the game is told to stop.
    const std::string prefix =
        std::string("xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'env -u SDL_VIDEODRIVER ") +
        kWindowChildEnv + " SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=\"" + (dir / "config").string() +
        "\" timeout 120 \"$@\" & game=$!; i=0; while [ $i -lt 300 ] && kill -0 $game 2>/dev/null; do "
        "xclip -o -selection clipboard > \"" +
        clip.string() + "\" 2>/dev/null && grep -q Zorvane \"" + clip.string() +
        "\" && break; i=$((i+1)); sleep 0.1; done; kill -INT $game 2>/dev/null; wait $game' sh";
    const auto r =
        runZorvane("--data-dir '" + (dir / "data").string() + "' --lang en --ads none play --input-script '" +
                       (dir / "script.txt").string() + "'",
                   prefix);
    std::stringstream text;
    text << std::ifstream(clip).rdbuf();
    EXPECT_EQ(text.str(), "Zorvane\n" + zorvane::storeWebLink()) << r.all();
    fs::remove_all(dir);
}

}  // namespace

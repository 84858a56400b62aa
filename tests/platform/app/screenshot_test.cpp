// Headless runs and screenshots of the demo scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/app/app.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace fs = std::filesystem;

namespace {

// Renders the demo scene without a window and judges the result by its pixels. runScreenshot()
// starts and ends an engine of its own and reports by exit code, while a HeadlessRunner works with
// an engine the test has created and a scene it has loaded. Each output path comes from scratch(),
// which deletes what an earlier run left there, so a file found afterwards was written by this run
// and a missing one really was not written.
fs::path scratch(const std::string& name) {
    fs::path dir = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "app";
    fs::create_directories(dir);
    fs::path p = dir / name;
    fs::remove(p);
    return p;
}

// Width and height from a PNG's header chunk.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a file that is missing or too short reads as size 0 and fails the
    // comparison instead of giving random numbers.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), 24);
    // PNG stores numbers with the highest byte first, width at byte 16 and height at byte 20. The
    // bytes 0, 0, 7, 128 give 7 * 256 + 128 = 1920.
    auto be = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
               (std::uint32_t{h[at + 2]} << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

// Sets only the width; the height keeps the default of the options, which the first test expects
// to be 1080.
zv::ScreenshotOptions shot(const char* scene, const fs::path& out, float at = 0, int width = 1920) {
    zv::ScreenshotOptions o;
    o.scene = scene;
    o.outPng = out.string();
    o.atSeconds = at;
    o.width = width;
    return o;
}

TEST(Screenshot, DemoSceneIsAFullSizePng) {
    fs::path out = scratch("demo.png");
    ASSERT_EQ(zv::runScreenshot(shot("render_demo", out, 0.5f)), 0);
    EXPECT_EQ(pngSize(out), std::make_pair(1920u, 1080u));
    // The picture is written under this temporary name first, so a finished run must not leave it
    // behind.
    EXPECT_FALSE(fs::exists(out.string() + ".part"));
    EXPECT_FALSE(zv::Engine::exists()) << "the engine it started is gone";
}

TEST(Screenshot, FailuresReportAndLeaveNoFile) {
    struct Case {
        const char* what;
        zv::ScreenshotOptions options;
    };
    fs::path out = scratch("bad.png");
    // Each case spoils one argument and keeps the others valid. The last one points into a folder
    // that is never created, so there the scene is fine and only the writing can fail.
    const Case cases[] = {
        {"missing scene", shot("no_such_scene", out)},
        {"zero size", shot("render_demo", out, 0, 0)},
        {"negative time", shot("render_demo", out, -1)},
        {"folder missing", shot("render_demo", out.parent_path() / "none" / "x.png")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zv::runScreenshot(c.options), 1) << c.what;
        EXPECT_FALSE(fs::exists(c.options.outPng)) << c.what;
        EXPECT_FALSE(fs::exists(c.options.outPng + ".part")) << c.what;
    }
}

TEST(HeadlessRunner, RendersTheDemoWithManyColours) {
    zv::Engine engine;
    zv::HeadlessRunner runner(true, 1920, 1080);
    zv::SceneManager::loadSceneNow("render_demo");
    runner.runSeconds(1.0f);
    EXPECT_EQ(zv::Time::frameCount(), 60);
    ASSERT_NE(runner.target(), nullptr);
    std::set<std::uint32_t> colours;
    // Every seventh pixel in both directions is enough to count colours: 155 rows of 275 samples,
    // 42,625 in all, instead of about two million.
    for (int y = 0; y < 1080; y += 7)
        for (int x = 0; x < 1920; x += 7) colours.insert(runner.target()->pixel(x, y));
    EXPECT_GT(colours.size(), 200u) << "sky, hills, ground, slingshot, targets, effects";
}

TEST(HeadlessRunner, RunsWithoutRendering) {
    zv::Engine engine;
    zv::HeadlessRunner runner(false);
    zv::SceneManager::loadSceneNow("render_demo");
    runner.runFrames(30);
    EXPECT_EQ(zv::Time::frameCount(), 30);
    // Without rendering there is no target at all, so saving has to fail with a reason and not
    // write an empty picture.
    EXPECT_EQ(runner.target(), nullptr);
    std::string error;
    EXPECT_FALSE(runner.savePng(scratch("none.png").string(), &error));
    EXPECT_FALSE(error.empty());
}

// A screenshot steps to its moment without drawing, and draws only the pictured frame: the same
// picture as a run that drew every frame.
TEST(HeadlessRunner, SkippedFramesDrawNothingAndChangeNothingPictured) {
    // Engine and runner are local to the lambda, so both runs start from a fresh engine and differ
    // only in whether the frames before the last were drawn.
    auto picture = [](bool skip) {
        zv::Engine engine;
        zv::HeadlessRunner runner(true, 320, 180);
        zv::SceneManager::loadSceneNow("render_demo");
        std::vector<std::uint32_t> before, after;
        if (skip) {
            // The target is sampled after the skip and before the explicit render. One single
            // colour there means that none of the skipped frames was drawn.
            runner.skipSeconds(1.0f);
            for (int y = 0; y < 180; y += 3)
                for (int x = 0; x < 320; x += 3) before.push_back(runner.target()->pixel(x, y));
            zv::RenderSystem::get().render();
        } else {
            runner.runSeconds(1.0f);
        }
        // Both ways must advance the same 60 frames, or the pictures would show different moments.
        EXPECT_EQ(zv::Time::frameCount(), 60);
        for (int y = 0; y < 180; y += 3)
            for (int x = 0; x < 320; x += 3) after.push_back(runner.target()->pixel(x, y));
        if (skip) {
            EXPECT_EQ(std::set<std::uint32_t>(before.begin(), before.end()).size(), 1u)
                << "a frame was drawn";
        }
        return after;
    };
    const auto drawn = picture(false);
    // The pictures must match exactly, which also requires the scene to play out the same in each
    // run.
    EXPECT_EQ(picture(true), drawn);
}

// The demo's language panel: each line must put ink on the picture (a missing font or a shaping
// failure leaves a line blank). Compared against the same frame with that line emptied.
TEST(HeadlessRunner, DemoTextsInEveryScriptAreDrawn) {
    zv::Engine engine;
    zv::HeadlessRunner runner(true, 1920, 1080);
    zv::SceneManager::loadSceneNow("render_demo");
    runner.runSeconds(0.5f);
    for (const char* line : {"English", "Arabic", "Russian", "Japanese", "Chinese"}) {
        zv::Object* o = zv::findObject(std::string("Canvas/Languages/") + line);
        ASSERT_NE(o, nullptr) << line;
        auto* text = o->getComponent<zv::Text>();
        auto* rect = o->getComponent<zv::RectTransform>();
        ASSERT_TRUE(text && rect) << line;
        const auto corners = rect->screenCorners();
        // Draws again without stepping the engine, so the scene stands still between the two calls
        // and only the changed text can alter the pixels.
        auto area = [&] {
            zv::RenderSystem::get().render();
            // With corners at y = 100 and y = 160, the rows read are 920 to 979, counted from the
            // top.
            std::vector<std::uint32_t> px;
            // Screen corners count y from the bottom; pixels from the top.
            for (int y = 1080 - static_cast<int>(corners[1].y); y < 1080 - static_cast<int>(corners[0].y); ++y)
                for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
                    px.push_back(runner.target()->pixel(x, y));
            return px;
        };
        const std::vector<std::uint32_t> with = area();
        const std::string kept = text->text;
        text->text = "";
        const std::vector<std::uint32_t> without = area();
        // The line is put back so that the panel is whole again for the languages that follow.
        text->text = kept;
        ASSERT_EQ(with.size(), without.size());
        size_t ink = 0;
        // Each comparison adds 1 where the pixel differs, so the sum is the number of pixels that
        // the text changed.
        for (size_t i = 0; i < with.size(); ++i) ink += with[i] != without[i];
        EXPECT_GT(ink, 1500u) << line << ": '" << kept << "' left " << ink << " pixels";
    }
}

}  // namespace

#include "platform/app/app.hpp"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <vector>

#include "platform/app/headless_runner.hpp"
#include "platform/app/window.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/render_system.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_loop.hpp"
#endif

namespace zv {

namespace {
int fail(const std::string& message) {
    Log::error(message);
    return 1;
}

// Starts SDL's video and events for the window's life.
struct SdlVideo {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

constexpr float kLongestFrame = 0.1f;  // a stall (dragging the window) must not jump the game ahead

// Pictures are large blocks that come and go with the scenes. glibc raises its threshold for giving
// blocks their own mapping to the size of each one freed, so after the main menu's pictures go, the
// level's land in the heap among small blocks and the heap keeps its peak (some 25 MB). A fixed
// threshold keeps every picture in its own mapping, returned whole when it is freed.
void keepPicturesMapped() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
}  // namespace

std::string displayProblem() {
#ifdef __EMSCRIPTEN__
    return {};  // the page's canvas is the display
#endif
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
    return "there is no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it "
           "from a desktop session. The headless commands work without one: see zorvane --help.";
}

int runWindowed(const AppOptions& options) {
    if (Engine::exists()) return fail("the window needs to start the engine itself");
    keepPicturesMapped();
    SdlVideo video;
    if (!video.ok) return fail(std::string("cannot start the video system: ") + SDL_GetError());
    const std::filesystem::path configDir = options.configDir.empty()
                                                ? WindowSettings::defaultFolder()
                                                : std::filesystem::path(options.configDir);
    // What the frames use lives on the heap, held by the frame callback: a browser's loop goes on
    // after this call's stack is gone.
    struct Run {
        AppOptions options;
        Engine engine;
        std::unique_ptr<Window> window;  // destroyed before the engine
        Uint64 last = 0;
        bool wasFocused = true;
    };
    auto run = std::make_shared<Run>();
    run->options = options;
    try {
        run->window = std::make_unique<Window>(WindowSettings::load(configDir), options.fullscreen);
        if (options.onStart) options.onStart();
        SceneManager::loadSceneNow(options.firstScene);
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    Application::clearQuit();
    run->last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // One frame of the game in the window; false once the window closes or the run ends.
    auto frame = [run, ticksPerSecond]() -> bool {
        Window& window = *run->window;
        if (!window.pollEvents()) return false;
        if (window.focused() != run->wasFocused) {
            run->wasFocused = window.focused();
            if (run->options.onFocusChange) run->options.onFocusChange(run->wasFocused);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - run->last) / ticksPerSecond);
        run->last = now;
        // While the player is in another window the game clock stands still; the view still redraws.
        if (!window.focused()) dt = 0;
        run->engine.runFrame(std::min(dt, kLongestFrame));
        if (run->options.onFrame && !run->options.onFrame()) return false;
        if (Application::quitRequested()) return false;
        window.present();
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace the game; this call never returns.
    runBrowserLoop(std::move(frame));
#else
    // ZORVANE_FRAME_STATS set: what the frames cost (input, game, drawing, present), said on the
    // log when the window closes, a figure to set beside the browser build's.
    const bool frameStats = std::getenv("ZORVANE_FRAME_STATS") != nullptr;
    std::vector<double> frameMs;
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!frame()) break;
        if (frameStats)
            frameMs.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                              ticksPerSecond);
        // Vsync paces at the display's rate; a lower requested rate (or no vsync) waits here.
        const int fps = run->window->focused() ? Time::targetFrameRate() : 10;
        if (fps > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
            const double wait = 1.0 / fps - spent;
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    if (frameStats && !frameMs.empty()) {
        std::sort(frameMs.begin(), frameMs.end());
        char line[128];
        std::snprintf(line, sizeof line,
                      "frame times: median %.2f ms, 95th percentile %.2f ms over %zu frames",
                      frameMs[frameMs.size() / 2], frameMs[frameMs.size() * 95 / 100], frameMs.size());
        Log::info(line);
    }
    run->window->settings().save(configDir);
    run->window.reset();
    return 0;
#endif
}

int runScreenshot(const ScreenshotOptions& options) {
    if (Engine::exists()) return fail("the screenshot needs to start the engine itself");
    if (options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384)
        return fail("picture size must be between 1x1 and 16384x16384");
    if (!(options.atSeconds >= 0) || !std::isfinite(options.atSeconds))
        return fail("--at must be a time of 0 s or more");
    if (options.outPng.empty()) return fail("no output file given");
    try {
        Engine engine;
        HeadlessRunner runner(true, options.width, options.height);
        if (options.onStart) options.onStart();
        SceneManager::loadSceneNow(options.scene);
        if (options.onFrame) {
            for (int frame = 0; frame < 60 * 600; ++frame) {
                runner.runFrames(1);
                if (!options.onFrame()) break;
            }
        }
        // Only the pictured frame is drawn: the frames before it are stepped without drawing.
        runner.skipSeconds(options.atSeconds);
        // The picture shows the scene as it stands now, without another step of game time.
        RenderSystem::get().render();
        std::string error;
        if (!runner.savePng(options.outPng, &error)) return fail(error);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}

}  // namespace zv

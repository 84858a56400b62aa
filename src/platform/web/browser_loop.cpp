#include "platform/web/browser_loop.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <utility>

#include "platform/engine/log.hpp"

namespace zv {

namespace {
std::function<bool()>& currentFrame() {
    static std::function<bool()> f;
    return f;
}

void stop() {
    emscripten_cancel_main_loop();
    currentFrame() = nullptr;
    EM_ASM(if (Module.onGameEnded) Module.onGameEnded(););
}

void runOneFrame() {
    auto& frame = currentFrame();
    if (!frame) return;
    bool goOn = false;
    try {
        goOn = frame();
    } catch (const std::exception& e) {
        // What ends a desktop run with a message ends the page's game the same way.
        Log::error(std::string("the game stopped: ") + e.what());
    }
    if (!goOn) stop();
}
}  // namespace

void runBrowserLoop(std::function<bool()> frame) {
    currentFrame() = std::move(frame);
    // 0 frames per second: the browser's animation frames pace the loop (the display's rate).
    emscripten_set_main_loop(runOneFrame, 0, 1);
    std::abort();  // not reached: the call above does not return
}

}  // namespace zv

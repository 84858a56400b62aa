/*
 * Steps the current engine by a fixed 1/60 s per frame, so game time follows from the number of
 * frames and not from the clock. runSeconds() and skipSeconds() both end in runFrames().
 */
#include "platform/app/headless_runner.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/surface_target.hpp"

namespace zv {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

HeadlessRunner::HeadlessRunner(bool render, int width, int height) {
    if (render) {
        target_ = std::make_unique<SurfaceTarget>(width, height);
        target_->attach();
    } else if (auto* rs = Engine::current().findSystem<RenderSystem>()) {
        rs->detachRenderer();
    }
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::runFrames(int frames) {
    Engine& e = Engine::current();
    for (int i = 0; i < frames; ++i) e.runFrame(kFrame);
}

void HeadlessRunner::runSeconds(float seconds) {
    // Written this way round, the test also turns away NaN. 0.03 s is 1.8 frames and runs 2; 0.005
    // s is 0.3 and runs none.
    if (!(seconds > 0)) return;
    runFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void HeadlessRunner::skipSeconds(float seconds) {
    RenderSystem& rs = RenderSystem::get();
    const bool was = rs.isDrawing();
    rs.setDrawing(false);
    // Puts the drawing flag back even when a frame throws.
    struct Restore {
        RenderSystem& rs;
        bool on;
        ~Restore() { rs.setDrawing(on); }
    } restore{rs, was};
    runSeconds(seconds);
}

bool HeadlessRunner::savePng(const std::string& path, std::string* error) const {
    if (!target_) {
        if (error) *error = "nothing was rendered";
        return false;
    }
    return target_->savePng(path, error);
}

}  // namespace zv

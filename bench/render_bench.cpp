// Headless frame time of the render demo at 1920x1080 on the software renderer (goal: median under
// 8 ms on one core), against a baseline frame of the same size that only clears and fills the view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/app/headless_runner.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/render_system.hpp"

namespace {

double medianMs(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

// Runs whole frames (update and render) and reports the median frame time in milliseconds.
void runFrames(benchmark::State& state, bool demo) {
    zv::Engine engine;
    zv::HeadlessRunner runner(true, 1920, 1080);
    if (demo) {
        zv::SceneManager::loadSceneNow("render_demo");
    } else {
        zv::Object::create("Main Camera").addComponent<zv::Camera>();
    }
    runner.runFrames(30);  // textures uploaded, particles at their steady count
    std::vector<double> samples;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        runner.runFrames(1);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = medianMs(samples);
    state.counters["triangles"] = zv::RenderSystem::get().lastTriangleCount();
}

void BM_EmptyFrame(benchmark::State& state) {
    runFrames(state, false);
}
void BM_DemoFrame(benchmark::State& state) {
    runFrames(state, true);
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();

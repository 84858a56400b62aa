// Headless frame times at 1920x1080 on the software renderer, one core:
//   EmptyFrame        a frame that only clears and fills the view (the baseline)
//   DemoFrame         the render demo (goal: median under 8 ms)
//   LevelResultFrame  every shipped level played to its recorded win, then frames with the result
//                     panel up; the level whose frames are slowest is reported (goal: median < 6 ms)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/level_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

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

constexpr double kResultFrameGoalMs = 6.0;
int g_worstLevel = 0;
double g_worstMedian = 0, g_worstMax = 0;

struct Recorded {
    int level = 0;
    std::vector<zv::Vec2> shots;
};

std::vector<Recorded> recordedWins() {
    std::vector<Recorded> out;
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/solutions.json");
    nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_array()) return out;
    for (const auto& j : all) {
        Recorded r{j.value("level", 0), {}};
        for (const auto& s : j.value("shots", nlohmann::json::array()))
            r.shots.push_back({s.at(0).get<float>(), s.at(1).get<float>()});
        out.push_back(r);
    }
    return out;
}

// Each level is played without drawing (as fast as the solver) to its result; only then does a
// renderer start, and the frames with the panel up are timed.
void BM_LevelResultFrame(benchmark::State& state) {
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    for (auto _ : state) {
        for (const Recorded& r : recordedWins()) {
            std::vector<double> samples;
            zorvane::LevelRunOptions run;
            run.onStart = [] { zv::AudioListener::openOutput(zv::AudioOutput::Silent); };
            run.onEnd = [&] {
                zv::HeadlessRunner runner(true, 1920, 1080);
                runner.runFrames(10);  // pictures uploaded, the panel's tweens under way
                for (int i = 0; i < 60; ++i) {
                    auto t0 = std::chrono::steady_clock::now();
                    runner.runFrames(1);
                    samples.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                }
            };
            zorvane::playLevel(r.level, r.shots, run);
            const double most = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
            const double median = medianMs(samples);
            if (median > g_worstMedian) {
                g_worstLevel = r.level;
                g_worstMedian = median;
                g_worstMax = most;
            }
        }
    }
    state.counters["level"] = g_worstLevel;
    state.counters["median_ms"] = g_worstMedian;
    state.counters["max_ms"] = g_worstMax;
    zv::Log::setQuiet(false);
    zv::Prefs::close();
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LevelResultFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_worstLevel > 0)
        std::printf("result panel up, slowest level %d: median frame %.2f ms, slowest %.2f ms (goal: median < %.0f ms)\n",
                    g_worstLevel, g_worstMedian, g_worstMax, kResultFrameGoalMs);
    benchmark::Shutdown();
    return 0;
}

// Headless frame times at 1920x1080 on the software renderer, one core:
//   EmptyFrame        a frame that only clears and fills the view (the baseline)
//   DemoFrame         the render demo (goal: median under 8 ms)
//   LevelResultFrame  every shipped level played to its recorded win, then frames with the result
//                     panel up; the level whose frames are slowest is reported (goal: median < 6 ms)
// Two options of our own, for work on the renderer: --levels=25,12 plays only those levels (run it
// under `valgrind --tool=callgrind --toggle-collect='*timeResultFrames*'`: instructions of the 60
// timed frames), and --frames-to=DIR writes each level's last timed frame there as LEVEL<N>.png, so that two
// builds' pictures can be compared byte for byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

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
#include "recorded_solutions.hpp"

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
struct LevelFrames {
    int level = 0;
    double median = 0, most = 0;
    double copied = 0;  // draws a frame copied from the frame before, on average
};
std::vector<LevelFrames> g_levelFrames;  // every level played, slowest first once the run is done

std::vector<int> g_levels;  // only these levels, when given
std::string g_framesDir;    // where each level's last frame is written, when given

// The recorded wins to play: every level's, or those of --levels.
std::vector<RecordedSolution> recordedWins() {
    std::vector<RecordedSolution> out = recordedSolutions();
    if (!g_levels.empty())
        std::erase_if(out, [](const RecordedSolution& r) {
            return std::find(g_levels.begin(), g_levels.end(), r.level) == g_levels.end();
        });
    return out;
}

// The timed frames, apart so that a profiler can count them alone
// (`--toggle-collect='*timeResultFrames*'`: 60 frames).
[[gnu::noinline]] void timeResultFrames(zv::HeadlessRunner& runner, std::vector<double>& samples,
                                        std::size_t& copied) {
    for (int i = 0; i < 60; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        runner.runFrames(1);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        copied += zv::RenderSystem::get().lastCopiedDraws();
    }
}

// Each level is played without drawing (as fast as the solver) to its result; only then does a
// renderer start, and the frames with the panel up are timed.
void BM_LevelResultFrame(benchmark::State& state) {
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    for (auto _ : state) {
        for (const RecordedSolution& r : recordedWins()) {
            std::vector<double> samples;
            std::size_t copied = 0;
            zorvane::LevelRunOptions run;
            run.onStart = [] { zv::AudioListener::openOutput(zv::AudioOutput::Silent); };
            run.onEnd = [&] {
                zv::HeadlessRunner runner(true, 1920, 1080);
                runner.runFrames(10);  // pictures uploaded, the panel's tweens under way
                timeResultFrames(runner, samples, copied);
                std::string error;
                if (!g_framesDir.empty() &&
                    !runner.savePng(g_framesDir + "/LEVEL" + std::to_string(r.level) + ".png", &error))
                    std::fprintf(stderr, "%s\n", error.c_str());
            };
            zorvane::playLevel(r.level, r.shots, run);
            const double most = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
            const double median = medianMs(samples);
            g_levelFrames.push_back({r.level, median, most,
                                     samples.empty() ? 0 : static_cast<double>(copied) / samples.size()});
        }
    }
    std::sort(g_levelFrames.begin(), g_levelFrames.end(),
              [](const LevelFrames& a, const LevelFrames& b) { return a.median > b.median; });
    if (!g_levelFrames.empty()) {
        state.counters["level"] = g_levelFrames[0].level;
        state.counters["median_ms"] = g_levelFrames[0].median;
        state.counters["max_ms"] = g_levelFrames[0].most;
    }
    zv::Log::setQuiet(false);
    zv::Prefs::close();
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LevelResultFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // Our own options first; what is left goes to the benchmark library.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--levels=", 9) == 0) {
            std::istringstream list(argv[i] + 9);
            for (std::string n; std::getline(list, n, ',');) g_levels.push_back(std::atoi(n.c_str()));
        } else if (std::strncmp(argv[i], "--frames-to=", 12) == 0) {
            g_framesDir = argv[i] + 12;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (!g_levelFrames.empty()) {
        const LevelFrames& w = g_levelFrames[0];
        std::printf(
            "result panel up, slowest level %d: median frame %.2f ms, slowest %.2f ms (goal: median < %.0f "
            "ms)\n",
            w.level, w.median, w.most, kResultFrameGoalMs);
        std::printf("next slowest:");
        for (std::size_t i = 1; i < std::min<std::size_t>(3, g_levelFrames.size()); ++i)
            std::printf(" level %d %.2f ms", g_levelFrames[i].level, g_levelFrames[i].median);
        std::printf("\n");
        // A frame that begins as the frame before copies the picture of those draws (the level
        // standing still behind the panel); what moves is drawn again.
        std::printf("draws copied from the frame before, on average:");
        for (std::size_t i = 0; i < std::min<std::size_t>(3, g_levelFrames.size()); ++i)
            std::printf(" level %d %.1f", g_levelFrames[i].level, g_levelFrames[i].copied);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}

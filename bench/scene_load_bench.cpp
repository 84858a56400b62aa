// Scene files are untrusted: building, discarding and replacing a scene must cost the same per
// object whatever the scene's size. Each benchmark runs at 5,000 and at 80,000 top-level objects
// (and as many children of one object); the program prints the cost per object of the large scene
// against the small one. The goal is a ratio under 1.5 (a quadratic step would give 16).

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "ratio_reporter.hpp"

namespace {

constexpr int kSmall = 5000;
constexpr int kLarge = 80000;

std::string topLevel(int n) {
    std::string s = "{\"version\":1,\"objects\":[";
    for (int i = 0; i < n; ++i) s += (i ? ",{\"name\":\"o" : "{\"name\":\"o") + std::to_string(i) + "\"}";
    return s + "]}";
}

std::string children(int n) {
    std::string s = "{\"version\":1,\"objects\":[{\"name\":\"parent\",\"children\":[";
    for (int i = 0; i < n; ++i) s += i ? ",{}" : "{}";
    return s + "]}]}";
}

// Builds the scene off-line and throws it away, as check-scenes does.
void CheckAndDiscard(benchmark::State& state, std::string (*make)(int)) {
    const std::string text = make(static_cast<int>(state.range(0)));
    zv::Engine engine;
    for (auto _ : state) benchmark::DoNotOptimize(zv::checkSceneText(text, "bench.json", "bench"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Loads the scene over a copy of itself: the old one is destroyed, the new one goes live.
void Replace(benchmark::State& state, std::string (*make)(int)) {
    const zv::Json doc = zv::Json::parse(make(static_cast<int>(state.range(0))));
    zv::Engine engine;
    zv::SceneManager::loadSceneFromJson("bench", doc);
    for (auto _ : state) zv::SceneManager::loadSceneFromJson("bench", doc);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(CheckAndDiscard, roots, topLevel)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckAndDiscard, children, children)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Replace, roots, topLevel)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Replace, children, children)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name :
         {"CheckAndDiscard/roots", "CheckAndDiscard/children", "Replace/roots", "Replace/children"}) {
        const double small = reporter.time(std::string(name) + "/" + std::to_string(kSmall));
        const double large = reporter.time(std::string(name) + "/" + std::to_string(kLarge));
        if (small > 0 && large > 0)
            std::printf("%s: %.2f x the cost per object at %d objects against %d (goal: under 1.5)\n", name,
                        (large / kLarge) / (small / kSmall), kLarge, kSmall);
    }
    benchmark::Shutdown();
    return 0;
}

// The solver's throughput on a shipped level: whole headless attempts (throw, settle, judge) per
// second, and how many times faster than real time that is (game seconds simulated per wall
// second; the goal is 300x on one core). Run in this process (one core) and spread over forked
// workers (the ratio against one core is the speed-up the workers bring).
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/level_solver.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

namespace {

std::vector<std::vector<zorvane::SolverShot>> firstShots() {
    zorvane::SolverOptions grid;
    grid.minAngle = 0;
    grid.maxAngle = 45;
    grid.angleStep = 3;
    grid.pulls = {1.0, 1.5};
    std::vector<std::vector<zorvane::SolverShot>> out;
    for (const zorvane::SolverShot& s : zorvane::candidateShots(grid)) out.push_back({s});
    return out;
}

void playLevelAttempts(benchmark::State& state) {
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    const int level = static_cast<int>(state.range(0));
    zorvane::SolverOptions options;
    options.workers = static_cast<int>(state.range(1));
    const auto attempts = firstShots();
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto outcomes = zorvane::playAttempts(level, attempts, options);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& o : outcomes) gameSeconds += o.frames / 60.0;
        benchmark::DoNotOptimize(outcomes.data());
    }
    const double runs = static_cast<double>(attempts.size()) * static_cast<double>(state.iterations());
    state.counters["attempts/s"] = benchmark::Counter(runs, benchmark::Counter::kIsRate);
    state.counters["game_s/attempt"] = gameSeconds / runs;
    // Game time simulated per second of wall time, over all workers together.
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    zv::Log::setQuiet(false);
    zv::Prefs::close();
}
// Level 2 (a plain build) and level 12 (the largest forest build), on one core and on 4 and 8.
BENCHMARK(playLevelAttempts)
    ->ArgNames({"level", "workers"})
    ->Args({2, 1})
    ->Args({12, 1})
    ->Args({2, 4})
    ->Args({2, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

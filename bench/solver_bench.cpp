// The solver's throughput on a shipped level: attempts played per second in this process, and
// spread over forked workers (the ratio is the speed-up the workers bring).
#include <benchmark/benchmark.h>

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

void playLevel2Attempts(benchmark::State& state) {
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    zorvane::SolverOptions options;
    options.workers = static_cast<int>(state.range(0));
    const auto attempts = firstShots();
    for (auto _ : state) {
        auto outcomes = zorvane::playAttempts(2, attempts, options);
        benchmark::DoNotOptimize(outcomes.data());
    }
    state.counters["attempts/s"] =
        benchmark::Counter(static_cast<double>(attempts.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    zv::Log::setQuiet(false);
    zv::Prefs::close();
}
BENCHMARK(playLevel2Attempts)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

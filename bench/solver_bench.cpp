// The solver's throughput on the shipped levels: whole headless attempts (throw, settle, judge)
// and how many times faster than real time they run (game seconds simulated per wall second).
//
//   SlowestLevel      every shipped level on one core, the slowest one reported (goal >= 2000x),
//                     and how fast Box2D's own steps of those attempts alone would run: the
//                     ceiling if everything besides the step (ours, making bodies) were free
//   Workers/1, /4     a batch of attempts of that level on 1 and 4 pooled workers; the ratio is
//                     the speed-up the workers bring (goal >= 3.2x)
//   Solve/1, /4       whole searches of a few levels, as `zorvane solve` runs them; besides the
//                     speed-up, where the time went: the parent's share of all processor time
//                     (its own attempts and bookkeeping: the serial part) and how much of the
//                     wall time the workers held an attempt. Wall-clock ratios need a quiet
//                     machine; the shares show a serial bottleneck on a loaded one too.
//
// The goals are printed next to the figures after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <sys/resource.h>

#include "core/attempt_pool.hpp"
#include "core/level_solver.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/prefs.hpp"
#include "ratio_reporter.hpp"

namespace {

constexpr double kRealTimeGoal = 2000.0;
constexpr double kScalingGoal = 3.2;
constexpr int kKnownSlowest = 36;  // the slowest level when last measured

std::vector<std::vector<zorvane::SolverShot>> firstShots(float angleStep) {
    zorvane::SolverOptions grid;
    grid.minAngle = 0;
    grid.maxAngle = 45;
    grid.angleStep = angleStep;
    grid.pulls = {1.0, 1.5};
    std::vector<std::vector<zorvane::SolverShot>> out;
    for (const zorvane::SolverShot& s : zorvane::candidateShots(grid)) out.push_back({s});
    return out;
}

std::vector<int> shippedLevels() {
    std::vector<int> levels;
    const std::regex name("LEVEL([0-9]+)\\.json");
    std::smatch m;
    for (const auto& e : std::filesystem::directory_iterator(zv::Assets::path("scenes"))) {
        std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

struct Speed {
    double gameSeconds = 0;
    double wallSeconds = 0;
    double ratio() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

Speed play(int level, const std::vector<std::vector<zorvane::SolverShot>>& attempts, int workers) {
    zorvane::SolverOptions options;
    options.workers = workers;
    auto start = std::chrono::steady_clock::now();
    auto outcomes = zorvane::playAttempts(level, attempts, options);
    Speed s;
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& o : outcomes) s.gameSeconds += o.frames / 60.0;
    return s;
}

int g_slowest = 0;
double g_slowestRatio = 0;
double g_slowestBare = 0;  // game seconds per wall second of Box2D's steps alone in those attempts
std::vector<std::pair<int, double>> g_levels;  // every level's speed on one core

// Each level once to warm its caches, then timed; the slowest level is kept for the rest.
void SlowestLevel(benchmark::State& state) {
    const auto attempts = firstShots(9.0f);
    for (auto _ : state) {
        g_slowestRatio = 0;
        g_levels.clear();
        for (int level : shippedLevels()) {
            play(level, {attempts.front()}, 1);
            Speed s = play(level, attempts, 1);
            g_levels.emplace_back(level, s.ratio());
            if (g_slowest == 0 || s.ratio() < g_slowestRatio) {
                g_slowest = level;
                g_slowestRatio = s.ratio();
            }
        }
    }
    // The slowest level measured again with more attempts, for a steadier figure.
    zv::PhysicsWorld::countStepTime(true);
    Speed s = play(g_slowest, firstShots(3.0f), 1);
    const double inSteps = zv::PhysicsWorld::stepSeconds();
    zv::PhysicsWorld::countStepTime(false);
    g_slowestRatio = s.ratio();
    g_slowestBare = inSteps > 0 ? s.gameSeconds / inSteps : 0;
    state.counters["box2d_share"] = s.wallSeconds > 0 ? inSteps / s.wallSeconds : 0;
    state.counters["level"] = g_slowest;
    state.counters["x_realtime"] = g_slowestRatio;
}

double cpuSecondsOf(int who) {
    rusage u{};
    ::getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double g_attemptCpu[2] = {};  // processor seconds per attempt: [0] alone, [1] each of 4 workers

// A batch of the slowest level's attempts over pooled workers (the pool is warm after the first
// iteration, as it is for every batch of a search after the first). Besides the wall time, the
// processor time an attempt takes: more of it per attempt with four at once is the workers
// slowing each other down (shared cache, memory, clock), not a serial part of the pool.
void Workers(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    const auto attempts = firstShots(1.0f);
    if (g_slowest == 0) g_slowest = kKnownSlowest;  // SlowestLevel was filtered out
    play(g_slowest, {attempts.front()}, 1);         // its scene and pictures cached, as in a search
    Speed total;
    zorvane::AttemptPool::resetTotals();
    const double cpu = cpuSecondsOf(RUSAGE_SELF);
    long played = 0;
    for (auto _ : state) {
        Speed s = play(g_slowest, attempts, workers);
        total.gameSeconds += s.gameSeconds;
        total.wallSeconds += s.wallSeconds;
        played += static_cast<long>(attempts.size());
    }
    const auto& pool = zorvane::AttemptPool::totals();
    if (workers == 1 && played > 0)
        g_attemptCpu[0] = (cpuSecondsOf(RUSAGE_SELF) - cpu) / static_cast<double>(played);
    else if (pool.attempts > pool.playedHere)
        g_attemptCpu[1] = pool.workerCpuSeconds / static_cast<double>(pool.attempts - pool.playedHere);
    state.counters["attempts"] = static_cast<double>(attempts.size());
    state.counters["x_realtime"] = total.ratio();
}

// Forest levels, short and long searches among them (a whole `zorvane solve` meets a new world's
// pictures twice; a few levels of three worlds would make that look larger than it is).
const std::vector<int> kSolved{2, 5, 7, 11, 127, 129};

struct SolveRun {
    double wall = 0, parentCpu = 0;
    zorvane::AttemptPool::Totals pool;
};
SolveRun g_solve[2];  // [0] one worker, [1] four

void Solve(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    SolveRun& run = g_solve[workers == 1 ? 0 : 1];
    for (auto _ : state) {
        zorvane::AttemptPool::resetTotals();
        const double cpu = cpuSecondsOf(RUSAGE_SELF);
        const auto start = std::chrono::steady_clock::now();
        zorvane::SolverOptions options;
        options.workers = workers;
        for (int level : kSolved) benchmark::DoNotOptimize(zorvane::solveLevel(level, options).won);
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.parentCpu = cpuSecondsOf(RUSAGE_SELF) - cpu;
        run.pool = zorvane::AttemptPool::totals();
    }
    state.counters["attempts"] = static_cast<double>(run.pool.attempts);
}

BENCHMARK(SlowestLevel)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(Workers)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
// Four workers first, as `zorvane solve` starts them: forked after one attempt of the first level,
// they decode the other levels' pictures and sounds themselves, and so does one worker after them.
BENCHMARK(Solve)
    ->ArgName("workers")
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (auto [level, ratio] : g_levels) std::printf("level %d: %.0f x real time\n", level, ratio);
    if (g_slowestRatio > 0)
        std::printf("slowest level %d: one attempt on one core runs %.0f x real time (goal >= %.0f x)\n",
                    g_slowest, g_slowestRatio, kRealTimeGoal);
    if (g_slowestRatio > 0 && g_slowestBare > 0)
        std::printf(
            "  of it, Box2D's steps alone (b2World::Step) would run %.0f x real time: %.0f %% of the time\n",
            g_slowestBare, 100.0 * g_slowestRatio / g_slowestBare);
    const double one = reporter.time("Workers/workers:1/real_time"),
                 four = reporter.time("Workers/workers:4/real_time");
    if (one > 0 && four > 0)
        std::printf("level %d batch: 4 workers are %.2f x as fast as 1 (goal >= %.1f x)\n", g_slowest,
                    one / four, kScalingGoal);
    if (g_attemptCpu[0] > 0 && g_attemptCpu[1] > 0)
        std::printf("  processor time per attempt: %.2f ms alone, %.2f ms in each of 4 workers (%+.1f %%)\n",
                    1e3 * g_attemptCpu[0], 1e3 * g_attemptCpu[1],
                    100.0 * (g_attemptCpu[1] / g_attemptCpu[0] - 1));
    if (g_solve[0].wall > 0 && g_solve[1].wall > 0)
        std::printf("solving %zu levels: 4 workers are %.2f x as fast as 1 (goal >= %.1f x)\n",
                    kSolved.size(), g_solve[0].wall / g_solve[1].wall, kScalingGoal);
    if (g_solve[1].wall > 0) {
        const SolveRun& pooled = g_solve[1];
        const double workerCpu = pooled.pool.workerCpuSeconds;
        std::printf(
            "  with 4: parent %.2f s of processor time (%.1f %% of all; %ld of %ld attempts played "
            "there, %.2f s); %.1f %% of the wall time in batches, workers held an attempt %.1f %% of it "
            "and ran %.1f %% of what they held\n",
            pooled.parentCpu, 100.0 * pooled.parentCpu / (pooled.parentCpu + workerCpu),
            pooled.pool.playedHere, pooled.pool.attempts, pooled.pool.hereSeconds,
            100.0 * pooled.pool.playSeconds / pooled.wall,
            100.0 * pooled.pool.heldSeconds / (4.0 * pooled.wall),
            pooled.pool.heldSeconds > 0 ? 100.0 * workerCpu / pooled.pool.heldSeconds : 0.0);
        // A worker that holds an attempt and is not running is waiting for its core: the processor
        // time per attempt hardly grows with four at once, so a low share means the cores were
        // busy with other processes, and the wall-clock ratios above say little about the pool.
        if (pooled.pool.heldSeconds > 0 && workerCpu < 0.95 * pooled.pool.heldSeconds)
            std::printf(
                "  the workers' cores were shared with other processes: measure again on idle ones\n");
    }
    benchmark::Shutdown();
    zv::Log::setQuiet(false);
    zv::Prefs::close();
    return 0;
}

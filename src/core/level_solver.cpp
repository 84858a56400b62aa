#include "core/level_solver.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <optional>
#include <thread>

#include "core/attempt_pool.hpp"
#include "core/level_runner.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane {

namespace {

// A grid point of a batch: the launch direction and pull it was made from, so that the search can
// look at a shot's neighbours.
struct GridShot {
    float angle = 0;  // degrees above the horizon
    double pull = 0;  // distance from the rest point
    SolverShot shot;
};

double roundTo3(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0" in the printed shots
}

// The release point that launches the ball `angle` degrees above the horizon with pull `pull`:
// the ball flies from the release point towards the rest point and beyond.
SolverShot shotFor(float angle, double pull) {
    double a = static_cast<double>(angle) * std::numbers::pi / 180.0;
    return {roundTo3(-pull * std::cos(a)), roundTo3(-pull * std::sin(a))};
}

std::vector<zv::Vec2> toVec(const std::vector<SolverShot>& shots) {
    std::vector<zv::Vec2> out;
    out.reserve(shots.size());
    for (const SolverShot& s : shots) out.push_back({static_cast<float>(s.dx), static_cast<float>(s.dy)});
    return out;
}

AttemptOutcome playOne(int level, const std::vector<SolverShot>& shots, float afterLastShot) {
    if (!zv::Prefs::isOpen()) zv::Prefs::openInMemory();
    LevelRunOptions run;
    run.resultTimeout = afterLastShot;
    run.shotTimeout = 20.0f;
    LevelRunResult r = playLevel(level, toVec(shots), run);
    AttemptOutcome o;
    o.ran = true;
    o.won = r.result == "won";
    o.finished = r.result != "undecided";
    o.stars = o.won ? r.stars : 0;
    o.count = r.count;
    o.thrown = r.thrown;
    o.frames = r.frames;
    return o;
}

int workerCount(const SolverOptions& options) {
    if (options.workers > 0) return options.workers;
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

// The workers of this process's searches: started by the first batch that wants them, kept for
// the batches and levels after it, ended at exit.
AttemptPool& sharedPool(int workers) {
    static std::unique_ptr<AttemptPool> pool;
    if (!pool || pool->size() != workers) {
        pool.reset();
        pool = std::make_unique<AttemptPool>(workers, playOne);
    }
    return *pool;
}

std::vector<AttemptOutcome> playAttemptsTimed(int level, const std::vector<std::vector<SolverShot>>& attempts,
                                              const SolverOptions& options, float afterLastShot) {
    if (workerCount(options) <= 1 || attempts.size() <= 1) {
        std::vector<AttemptOutcome> out;
        for (const auto& a : attempts) out.push_back(playOne(level, a, afterLastShot));
        return out;
    }
    return sharedPool(workerCount(options)).play(level, attempts, afterLastShot);
}

std::vector<GridShot> coarseGrid(const SolverOptions& options) {
    std::vector<GridShot> grid;
    float step = options.angleStep > 0 ? options.angleStep : 3.0f;
    for (float a = options.minAngle; a <= options.maxAngle + 1e-3f; a += step)
        for (double p : options.pulls) grid.push_back({a, p, shotFor(a, p)});
    return grid;
}

// A finer grid around one shot: a quarter of the coarse angle step, and half-way pulls.
std::vector<GridShot> fineGrid(const GridShot& centre, const SolverOptions& options) {
    std::vector<GridShot> grid;
    float step = (options.angleStep > 0 ? options.angleStep : 3.0f) / 4.0f;
    for (int i = -3; i <= 3; ++i)
        for (double dp : {-0.05, -0.025, 0.0, 0.025, 0.05}) {
            double p = std::clamp(centre.pull + dp, 0.05, 1.5);
            float a = centre.angle + static_cast<float>(i) * step;
            grid.push_back({a, p, shotFor(a, p)});
        }
    return grid;
}

struct Scored {
    std::vector<SolverShot> shots;
    GridShot last;
    AttemptOutcome outcome;
};

// Among winning grid shots, the one with most winning neighbours (a shot in the middle of a
// winning window), then most stars.
std::optional<Scored> bestWinner(const std::vector<Scored>& batch, float angleStep) {
    std::optional<Scored> best;
    int bestScore = -1;
    for (const Scored& s : batch) {
        if (!s.outcome.won) continue;
        int neighbours = 0;
        for (const Scored& t : batch)
            if (t.outcome.won && t.shots.size() == s.shots.size() &&
                std::abs(t.last.angle - s.last.angle) <= angleStep * 1.01f &&
                std::abs(t.last.pull - s.last.pull) <= 0.1001)
                ++neighbours;
        int score = s.outcome.stars * 1000 + neighbours;
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace

std::vector<SolverShot> candidateShots(const SolverOptions& options) {
    std::vector<SolverShot> out;
    for (const GridShot& g : coarseGrid(options)) out.push_back(g.shot);
    return out;
}

std::vector<AttemptOutcome> playAttempts(int level, const std::vector<std::vector<SolverShot>>& attempts,
                                         const SolverOptions& options) {
    return playAttemptsTimed(level, attempts, options, options.turnSeconds);
}

LevelSolution solveLevel(int level, const SolverOptions& options) {
    if (!zv::SceneManager::sceneExists(getLevelSceneName(level)))
        throw zv::LoadError("there is no level " + std::to_string(level) + " (no scene " +
                            getLevelSceneName(level) + ")");
    LevelSolution solution;
    solution.level = level;

    std::vector<std::vector<SolverShot>> prefixes{{}};
    std::optional<Scored> winner;
    Scored closest;  // the unfinished or lost attempt with most bottles down
    closest.outcome.count = -1;
    const std::vector<GridShot> coarse = coarseGrid(options);

    // Plays each base followed by each shot of its grid, all in one batch, so that the workers
    // wait once for the slowest attempt rather than once per base.
    using Work = std::pair<std::vector<SolverShot>, const std::vector<GridShot>*>;
    auto play = [&](const std::vector<Work>& work) {
        std::vector<std::vector<SolverShot>> attempts;
        std::vector<Scored> scored;
        for (const auto& [base, grid] : work)
            for (const GridShot& g : *grid) {
                std::vector<SolverShot> a = base;
                a.push_back(g.shot);
                attempts.push_back(a);
                scored.push_back({a, g, {}});
            }
        std::vector<AttemptOutcome> outcomes = playAttempts(level, attempts, options);
        solution.attempts += static_cast<int>(attempts.size());
        bool anyRan = false;
        for (size_t i = 0; i < scored.size(); ++i) {
            scored[i].outcome = outcomes[i];
            anyRan = anyRan || outcomes[i].ran;
            if (outcomes[i].ran && outcomes[i].count > closest.outcome.count) closest = scored[i];
        }
        if (!anyRan) throw zv::LoadError("level " + std::to_string(level) + " could not be played");
        return scored;
    };

    for (int depth = 1; depth <= options.maxShots && !winner && !prefixes.empty(); ++depth) {
        std::vector<Work> everyPrefix;
        for (const auto& prefix : prefixes) everyPrefix.emplace_back(prefix, &coarse);
        std::vector<Scored> batch = play(everyPrefix);
        winner = bestWinner(batch, options.angleStep);
        if (winner) break;

        // Nothing won: look closer around the shots that brought most bottles down.
        std::vector<Scored> open;
        for (const Scored& s : batch)
            if (s.outcome.ran && !s.outcome.finished) open.push_back(s);
        std::stable_sort(open.begin(), open.end(),
                         [](const Scored& a, const Scored& b) { return a.outcome.count > b.outcome.count; });
        std::vector<std::vector<GridShot>> fine;
        std::vector<Work> around;
        for (int i = 0; i < options.refineAround && i < static_cast<int>(open.size()); ++i) {
            if (open[static_cast<size_t>(i)].outcome.count == 0) break;
            fine.push_back(fineGrid(open[static_cast<size_t>(i)].last, options));
        }
        for (size_t i = 0; i < fine.size(); ++i)
            around.emplace_back(std::vector<SolverShot>(open[i].shots.begin(), open[i].shots.end() - 1),
                                &fine[i]);
        std::vector<Scored> refined;
        if (!around.empty()) refined = play(around);
        winner = bestWinner(refined, options.angleStep / 4.0f);
        if (winner) break;

        // The next depth continues from the few best unfinished prefixes.
        for (const Scored& s : refined)
            if (s.outcome.ran && !s.outcome.finished) open.push_back(s);
        std::stable_sort(open.begin(), open.end(),
                         [](const Scored& a, const Scored& b) { return a.outcome.count > b.outcome.count; });
        prefixes.clear();
        for (const Scored& s : open) {
            if (static_cast<int>(prefixes.size()) >= options.beamWidth) break;
            if (std::find(prefixes.begin(), prefixes.end(), s.shots) == prefixes.end())
                prefixes.push_back(s.shots);
        }
    }

    solution.shots = winner ? winner->shots : closest.shots;
    // The answer is what a fresh replay gives, with play-level's own waiting time.
    // With workers, in a fresh copy of this process, as play-level would.
    LevelRunOptions defaults;
    AttemptOutcome replay =
        options.workers == 1
            ? playOne(level, solution.shots, defaults.resultTimeout)
            : AttemptPool(1, playOne, false).play(level, {solution.shots}, defaults.resultTimeout)[0];
    ++solution.attempts;
    // A bottle that falls late can win before the last shots are thrown: they are not needed.
    if (replay.won && replay.thrown > 0 && replay.thrown < static_cast<int>(solution.shots.size()))
        solution.shots.resize(static_cast<size_t>(replay.thrown));
    solution.won = replay.won;
    solution.stars = replay.stars;
    solution.count = replay.count;
    return solution;
}

}  // namespace zorvane

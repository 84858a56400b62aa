#include "core/level_solver.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <thread>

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

// What a worker writes to its pipe per attempt.
struct Record {
    std::int32_t index;
    std::int32_t count;
    std::int32_t thrown;
    std::int32_t frames;
    std::uint8_t won, finished, stars, pad;
};

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int workerCount(const SolverOptions& options) {
    if (options.workers > 0) return options.workers;
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<AttemptOutcome> playAttemptsTimed(int level, const std::vector<std::vector<SolverShot>>& attempts,
                                              const SolverOptions& options, float afterLastShot) {
    std::vector<AttemptOutcome> out(attempts.size());
    int workers = std::min<int>(workerCount(options), static_cast<int>(attempts.size()));
    if (workerCount(options) <= 1 || attempts.empty()) {
        for (size_t i = 0; i < attempts.size(); ++i) out[i] = playOne(level, attempts[i], afterLastShot);
        return out;
    }
    std::fflush(nullptr);  // nothing buffered may be written twice by the workers
    struct Worker {
        pid_t pid;
        int fd;
    };
    std::vector<Worker> running;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            break;
        }
        if (pid == 0) {
            // Worker: a copy of the process as it was before any attempt; attempts w, w + workers, …
            ::close(fds[0]);
            for (const Worker& other : running) ::close(other.fd);
            int status = 0;
            try {
                zv::Prefs::openInMemory();
                for (size_t i = static_cast<size_t>(w); i < attempts.size();
                     i += static_cast<size_t>(workers)) {
                    AttemptOutcome o = playOne(level, attempts[i], afterLastShot);
                    Record rec{static_cast<std::int32_t>(i), o.count, o.thrown, o.frames, o.won, o.finished,
                               static_cast<std::uint8_t>(o.stars), 0};
                    if (!writeAll(fds[1], &rec, sizeof rec)) break;
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zorvane solve: level %d: %s\n", level, e.what());
                status = 1;
            }
            ::close(fds[1]);
            ::_exit(status);  // no destructors or exit handlers of the parent's copy
        }
        ::close(fds[1]);
        running.push_back({pid, fds[0]});
    }
    if (running.empty()) {  // no process could be started: play them here
        for (size_t i = 0; i < attempts.size(); ++i) out[i] = playOne(level, attempts[i], afterLastShot);
        return out;
    }
    for (const Worker& w : running) {
        Record rec{};
        size_t have = 0;
        char* p = reinterpret_cast<char*>(&rec);
        for (;;) {
            ssize_t n = ::read(w.fd, p + have, sizeof rec - have);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            have += static_cast<size_t>(n);
            if (have < sizeof rec) continue;
            have = 0;
            if (rec.index < 0 || static_cast<size_t>(rec.index) >= out.size()) continue;
            AttemptOutcome& o = out[static_cast<size_t>(rec.index)];
            o.ran = true;
            o.won = rec.won != 0;
            o.finished = rec.finished != 0;
            o.stars = rec.stars;
            o.count = rec.count;
            o.thrown = rec.thrown;
            o.frames = rec.frames;
        }
        ::close(w.fd);
    }
    for (const Worker& w : running) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Fewer workers than asked (fork failed): the attempts nobody took are played here.
    if (static_cast<int>(running.size()) < workers)
        for (size_t i = 0; i < attempts.size(); ++i)
            if (static_cast<int>(i % static_cast<size_t>(workers)) >= static_cast<int>(running.size()))
                out[i] = playOne(level, attempts[i], afterLastShot);
    return out;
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

    auto play = [&](const std::vector<std::vector<SolverShot>>& bases, const std::vector<GridShot>& grid) {
        std::vector<std::vector<SolverShot>> attempts;
        std::vector<Scored> scored;
        for (const auto& base : bases)
            for (const GridShot& g : grid) {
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
        std::vector<Scored> batch = play(prefixes, coarse);
        winner = bestWinner(batch, options.angleStep);
        if (winner) break;

        // Nothing won: look closer around the shots that brought most bottles down.
        std::vector<Scored> open;
        for (const Scored& s : batch)
            if (s.outcome.ran && !s.outcome.finished) open.push_back(s);
        std::stable_sort(open.begin(), open.end(),
                         [](const Scored& a, const Scored& b) { return a.outcome.count > b.outcome.count; });
        std::vector<Scored> refined;
        for (int i = 0; i < options.refineAround && i < static_cast<int>(open.size()); ++i) {
            if (open[static_cast<size_t>(i)].outcome.count == 0) break;
            std::vector<SolverShot> base(open[static_cast<size_t>(i)].shots.begin(),
                                         open[static_cast<size_t>(i)].shots.end() - 1);
            std::vector<Scored> fine = play({base}, fineGrid(open[static_cast<size_t>(i)].last, options));
            refined.insert(refined.end(), fine.begin(), fine.end());
        }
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
    SolverOptions check = options;
    check.workers = options.workers == 1 ? 1 : 2;  // more than one: a fresh copy of this process
    LevelRunOptions defaults;
    AttemptOutcome replay = playAttemptsTimed(level, {solution.shots}, check, defaults.resultTimeout)[0];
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

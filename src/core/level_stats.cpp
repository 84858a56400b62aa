#include "core/level_stats.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/bird.hpp"
#include "core/game_manager.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane {

namespace {

// The grid is spelled out here rather than taken from the search's defaults, so that tuning the
// search never changes the report. A player who throws pulls at least two thirds of the way:
// a weaker pull drops the ball just past the fork, where no level can stand anything (the
// waiting ball's grab circle reaches that far), so such pulls would only water the figures down.
SolverOptions gridOptions() {
    SolverOptions grid;
    grid.angleStep = 3.0f;
    grid.minAngle = -15.0f;
    grid.maxAngle = 75.0f;
    grid.pulls = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
    return grid;
}

double round3(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;
}

bool threeStars(const AttemptOutcome& o) {
    return o.ran && o.won && o.stars == 3;
}

// Each shot of the solution moved along one axis, one way, by 1, 2, … steps up to the cap. The
// tolerance of a way is the distance before its first probe that loses the third star.
double measureTolerance(int level, const std::vector<SolverShot>& solution, bool alongX,
                        const SolverOptions& options) {
    const int steps = static_cast<int>(std::lround(kToleranceCap / kToleranceStep));
    std::vector<std::vector<SolverShot>> probes;
    for (size_t k = 0; k < solution.size(); ++k)
        for (int sign : {1, -1})
            for (int i = 1; i <= steps; ++i) {
                std::vector<SolverShot> moved = solution;
                double d = sign * i * kToleranceStep;
                (alongX ? moved[k].dx : moved[k].dy) = round3((alongX ? moved[k].dx : moved[k].dy) + d);
                probes.push_back(moved);
            }
    std::vector<AttemptOutcome> outcomes = playAttempts(level, probes, options);
    double tolerance = kToleranceCap;
    for (size_t way = 0; way < solution.size() * 2; ++way) {
        int good = 0;
        while (good < steps &&
               threeStars(outcomes[way * static_cast<size_t>(steps) + static_cast<size_t>(good)]))
            ++good;
        tolerance = std::min(tolerance, good * kToleranceStep);
    }
    return round3(tolerance);
}

// How much room a solution leaves: the widest move (from `radii`) that every one of its shots
// survives along both axes and both ways, then how many of the probes kept three stars.
struct Room {
    double radius = -1;  // -1: the solution itself does not win three stars
    int good = 0;
    bool operator<(const Room& o) const { return radius != o.radius ? radius < o.radius : good < o.good; }
};

std::vector<Room> screenRoom(int level, const std::vector<std::vector<SolverShot>>& candidates,
                             const std::vector<double>& radii, const SolverOptions& options) {
    static constexpr std::array<std::array<double, 2>, 4> kWays{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    std::vector<std::vector<SolverShot>> probes;
    for (const auto& c : candidates) {
        probes.push_back(c);
        for (size_t k = 0; k < c.size(); ++k)
            for (double r : radii)
                for (const auto& way : kWays) {
                    std::vector<SolverShot> moved = c;
                    moved[k] = {round3(c[k].dx + way[0] * r), round3(c[k].dy + way[1] * r)};
                    probes.push_back(moved);
                }
    }
    std::vector<AttemptOutcome> outcomes = playAttempts(level, probes, options);
    std::vector<Room> rooms;
    size_t at = 0;
    for (const auto& c : candidates) {
        Room room;
        bool wins = threeStars(outcomes[at++]);
        double radius = kToleranceCap;
        for (size_t k = 0; k < c.size(); ++k) {
            double survived = 0;
            bool holding = true;
            for (double r : radii) {
                bool all = true;
                for (size_t w = 0; w < kWays.size(); ++w) {
                    bool ok = threeStars(outcomes[at++]);
                    room.good += ok;
                    all = all && ok;
                }
                holding = holding && all;
                if (holding) survived = r;
            }
            radius = std::min(radius, survived);
        }
        room.radius = wins ? radius : -1;
        rooms.push_back(room);
    }
    return rooms;
}

std::vector<AttemptOutcome> playGrid(int level, const std::vector<SolverShot>& grid,
                                     const SolverOptions& run) {
    std::vector<std::vector<SolverShot>> firstPulls;
    for (const SolverShot& s : grid) firstPulls.push_back({s});
    return playAttempts(level, firstPulls, run);
}

SolverOptions statsRun(int level, const SolverOptions& options) {
    SolverOptions run = options;
    run.turnSeconds = std::max(options.turnSeconds, statsTurnSeconds(level));
    return run;
}

}  // namespace

LevelSolution chooseTolerantSolution(int level, const LevelSolution& found, const SolverOptions& options) {
    const SolverOptions run = statsRun(level, options);
    const std::vector<SolverShot> grid = firstPullGrid();
    const std::vector<AttemptOutcome> outcomes = playGrid(level, grid, run);
    std::vector<std::vector<SolverShot>> oneShot;
    for (size_t i = 0; i < grid.size(); ++i)
        if (threeStars(outcomes[i])) oneShot.push_back({grid[i]});
    if (oneShot.empty() && found.won && found.stars == 3 && !found.shots.empty())
        oneShot.push_back(found.shots);
    const std::vector<double> radii{0.01, 0.02, 0.03, 0.04, 0.05, 0.07, 0.1};
    // A quick look at every candidate, a closer one at the best few.
    auto bestOf = [&](const std::vector<std::vector<SolverShot>>& candidates) {
        std::pair<std::vector<SolverShot>, Room> out;
        if (candidates.empty()) return out;
        std::vector<Room> quick = screenRoom(level, candidates, {0.02, 0.05}, run);
        std::vector<size_t> order(candidates.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return quick[b] < quick[a]; });
        std::vector<std::vector<SolverShot>> best;
        for (size_t i = 0; i < order.size() && i < 5; ++i) best.push_back(candidates[order[i]]);
        std::vector<Room> rooms = screenRoom(level, best, radii, run);
        size_t top = static_cast<size_t>(std::max_element(rooms.begin(), rooms.end()) - rooms.begin());
        out = {best[top], rooms[top]};
        return out;
    };
    auto [chosen, room] = bestOf(oneShot);

    // Where one-shot wins leave little room (lucky pulls), two steady shots may leave more: the
    // first pulls that bring most bottles down, each followed by the grid.
    if (room.radius < 0.05) {
        std::vector<size_t> openers;
        for (size_t i = 0; i < grid.size(); ++i)
            if (outcomes[i].ran && !outcomes[i].finished && outcomes[i].count > 0) openers.push_back(i);
        std::stable_sort(openers.begin(), openers.end(),
                         [&](size_t a, size_t b) { return outcomes[a].count > outcomes[b].count; });
        if (openers.size() > 3) openers.resize(3);
        std::vector<std::vector<SolverShot>> twoShot;
        for (size_t first : openers) {
            std::vector<std::vector<SolverShot>> follow;
            for (const SolverShot& g : grid) follow.push_back({grid[first], g});
            std::vector<AttemptOutcome> then = playAttempts(level, follow, run);
            for (size_t i = 0; i < follow.size(); ++i)
                if (threeStars(then[i])) twoShot.push_back(follow[i]);
        }
        auto [two, twoRoom] = bestOf(twoShot);
        if (room < twoRoom) {
            chosen = two;
            room = twoRoom;
        }
    }
    if (room.radius < 0) return found;

    // Towards the middle of the window: try the neighbours of each shot while that gives more room.
    for (double step : {0.03, 0.015}) {
        for (int round = 0; round < 4 && room.radius < kToleranceCap; ++round) {
            std::vector<std::vector<SolverShot>> moves;
            for (size_t k = 0; k < chosen.size(); ++k)
                for (int ix = -1; ix <= 1; ++ix)
                    for (int iy = -1; iy <= 1; ++iy) {
                        if (ix == 0 && iy == 0) continue;
                        std::vector<SolverShot> m = chosen;
                        m[k] = {round3(m[k].dx + ix * step), round3(m[k].dy + iy * step)};
                        if (std::hypot(m[k].dx, m[k].dy) <= 1.5) moves.push_back(m);
                    }
            std::vector<Room> moved = screenRoom(level, moves, radii, run);
            auto it = std::max_element(moved.begin(), moved.end());
            if (it == moved.end() || !(room < *it)) break;
            room = *it;
            chosen = moves[static_cast<size_t>(it - moved.begin())];
        }
    }
    // A bottle that falls late can win before the last shots are thrown: they are not needed.
    SolverOptions replay = run;
    replay.turnSeconds = 60.0f;
    const AttemptOutcome whole = playAttempts(level, {chosen}, replay)[0];
    if (threeStars(whole) && whole.thrown > 0 && whole.thrown < static_cast<int>(chosen.size()))
        chosen.resize(static_cast<size_t>(whole.thrown));
    LevelSolution out = found;
    out.shots = chosen;
    out.won = true;
    out.stars = 3;
    return out;
}

std::vector<SolverShot> firstPullGrid() {
    return candidateShots(gridOptions());
}

float statsTurnSeconds(int level) {
    // A shot on these levels may still be playing out when the usual six seconds are over.
    return GameManager::hasLongResultDelay(level) || Bird::flightLimit(level) > 7.0f ? 9.5f : 6.0f;
}

LevelStats measureLevel(int level, const LevelSolution& solution, const SolverOptions& options) {
    const SolverOptions run = statsRun(level, options);
    LevelStats stats;
    stats.level = level;
    const std::vector<SolverShot> grid = firstPullGrid();
    stats.grid = static_cast<int>(grid.size());
    const std::vector<AttemptOutcome> outcomes = playGrid(level, grid, run);
    bool oneShotThreeStars = false;
    for (size_t i = 0; i < grid.size(); ++i) {
        if (!outcomes[i].ran || !outcomes[i].won) continue;
        stats.winningPulls.push_back(grid[i]);
        oneShotThreeStars = oneShotThreeStars || outcomes[i].stars == 3;
    }

    // The search tries shorter sequences first, so its win is the shortest it knows.
    const int solutionShots = static_cast<int>(solution.shots.size());
    if (!stats.winningPulls.empty())
        stats.fewestShots = 1;
    else if (solution.won)
        stats.fewestShots = solutionShots;
    if (oneShotThreeStars)
        stats.fewestShotsThreeStars = 1;
    else if (solution.won && solution.stars == 3)
        stats.fewestShotsThreeStars = solutionShots;

    if (solution.won && solution.stars == 3 && !solution.shots.empty() &&
        threeStars(playAttempts(level, {solution.shots}, run)[0])) {
        stats.toleranceX = measureTolerance(level, solution.shots, true, run);
        stats.toleranceY = measureTolerance(level, solution.shots, false, run);
    }
    return stats;
}

nlohmann::json statsToJson(const LevelStats& s) {
    nlohmann::json pulls = nlohmann::json::array();
    for (const SolverShot& p : s.winningPulls) pulls.push_back({p.dx, p.dy});
    return {{"world", std::string(getWorldCode(s.level))},
            {"shown", getDisplayedLevelNumber(s.level)},
            {"grid", s.grid},
            {"gridWins", s.winningPulls.size()},
            {"winRate", std::round(s.winRate() * 10000.0) / 10000.0},
            {"fewestShots", s.fewestShots},
            {"fewestShotsThreeStars", s.fewestShotsThreeStars},
            {"toleranceX", s.toleranceX},
            {"toleranceY", s.toleranceY},
            {"winningPulls", pulls}};
}

}  // namespace zorvane

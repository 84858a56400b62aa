#include "core/level_stats.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/bird.hpp"
#include "core/game_manager.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane {

namespace {

// The grid is spelled out here rather than taken from the search's defaults, so that tuning the
// search never changes the report.
SolverOptions gridOptions() {
    SolverOptions grid;
    grid.angleStep = 3.0f;
    grid.minAngle = -15.0f;
    grid.maxAngle = 75.0f;
    grid.pulls = {0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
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

}  // namespace

std::vector<SolverShot> firstPullGrid() {
    return candidateShots(gridOptions());
}

float statsTurnSeconds(int level) {
    // A shot on these levels may still be playing out when the usual six seconds are over.
    return GameManager::hasLongResultDelay(level) || Bird::flightLimit(level) > 7.0f ? 9.5f : 6.0f;
}

LevelStats measureLevel(int level, const LevelSolution& solution, const SolverOptions& options) {
    SolverOptions run = options;
    run.turnSeconds = std::max(options.turnSeconds, statsTurnSeconds(level));

    LevelStats stats;
    stats.level = level;
    const std::vector<SolverShot> grid = firstPullGrid();
    stats.grid = static_cast<int>(grid.size());
    std::vector<std::vector<SolverShot>> firstPulls;
    for (const SolverShot& s : grid) firstPulls.push_back({s});
    std::vector<AttemptOutcome> outcomes = playAttempts(level, firstPulls, run);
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

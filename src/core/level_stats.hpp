#pragma once
// The difficulty report of a level: how often a random first pull wins it, how many shots a win
// and a three-star win take, and how much room the recorded three-star solution leaves the
// player's hand. Every figure comes from whole level runs through the solver's attempts
// (level_solver.hpp) on fixed grids, so the report is the same on every run.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/level_solver.hpp"

namespace zorvane {

/// The fixed grid of first pulls the random-pull win rate is measured on: launch directions from
/// 15 degrees below the horizon to 75 above every 3 degrees, pulls from 1.0 to 1.5 every 0.1.
std::vector<SolverShot> firstPullGrid();

/// How far (world units) a shot is moved, one step at a time, to measure a tolerance.
inline constexpr double kToleranceStep = 0.005;
/// The largest tolerance measured; a shot that keeps three stars this far out reports this.
inline constexpr double kToleranceCap = 0.1;

/// The difficulty report of one level.
struct LevelStats {
    int level = 0;
    int grid = 0;                          ///< first pulls tried (the size of firstPullGrid())
    std::vector<SolverShot> winningPulls;  ///< the grid pulls that win the level with one shot
    int fewestShots = 0;                   ///< fewest shots known to win; 0: no win known
    int fewestShotsThreeStars = 0;         ///< fewest shots known to win three stars; 0: none
    /// How far every pull of the three-star solution can move along x (and y), each way, with
    /// the result still three stars: the smallest such distance over its shots and both ways,
    /// in steps of kToleranceStep up to kToleranceCap. 0 when there is no three-star solution.
    double toleranceX = 0;
    double toleranceY = 0;
    /// The share of the grid that wins outright, 0–1.
    double winRate() const { return grid > 0 ? static_cast<double>(winningPulls.size()) / grid : 0.0; }
};

/// Game time (seconds) an attempt is given after its last shot: long enough for a late effect
/// on the levels with the longer result wait or flight limit.
float statsTurnSeconds(int level);

/// The three-star solution worth recording: the one that leaves the player's hand most room.
/// Among the grid's one-shot three-star wins (or, when there are none, `found` itself) it takes
/// the pulls that keep three stars over the widest moves, then moves them towards the middle of
/// their winning window while that widens it. Returns `found` when it knows no three-star win.
LevelSolution chooseTolerantSolution(int level, const LevelSolution& found, const SolverOptions& options);

/// Measures `level`, taking `threeStarSolution` (a solution the solver found or recorded) as the
/// level's best known win. Plays its attempts with `options.workers`. Throws zv::LoadError when
/// the level cannot be played.
LevelStats measureLevel(int level, const LevelSolution& threeStarSolution, const SolverOptions& options);

/// The report as JSON: world, shown (the level's number in its world), grid, gridWins, winRate, fewestShots,
/// fewestShotsThreeStars, toleranceX, toleranceY, winningPulls ([[dx, dy], …]).
nlohmann::json statsToJson(const LevelStats& stats);

}  // namespace zorvane

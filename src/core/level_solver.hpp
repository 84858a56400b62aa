#pragma once
// Headless search for winning shots. A shot is the offset (world units) from the slingshot's rest
// point to where the ball is released, exactly what `zorvane play-level --shot DX,DY` takes, so a
// found solution replays with play-level to the same result.
//
// The search plays whole attempts through playLevel() (level_runner.hpp): a grid of pull angles
// and distances for the next ball, then a finer grid around the best shots, keeping the few
// prefixes that brought most bottles down (a beam) when no shot wins outright. The game's state
// is process-wide, so attempts run one after another in a process; with several workers the
// batches go to one pool of worker processes, forked once with warm caches (attempt_pool.hpp).
// An attempt's outcome does not depend on the attempts played before it in the same process.

#include <string>
#include <vector>


namespace zorvane {

/// One shot: the release point relative to the slingshot's rest point, in world units. Values
/// are kept to three decimals so that their printed form replays the very same shot.
struct SolverShot {
    double dx = 0;
    double dy = 0;
    bool operator==(const SolverShot&) const = default;
};

/// Settings of a search.
struct SolverOptions {
    int workers = 0;          ///< worker processes; 0: one per processor, 1: in this process
    int maxShots = 4;         ///< the longest shot sequence tried
    int beamWidth = 3;        ///< prefixes kept per depth when no shot wins
    float angleStep = 3.0f;   ///< coarse grid: degrees between launch directions
    float minAngle = -15.0f;  ///< coarse grid: lowest launch direction, degrees above the horizon
    float maxAngle = 75.0f;   ///< coarse grid: highest launch direction
    std::vector<double> pulls{0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5};  ///< pull distances tried
    int refineAround = 4;      ///< best coarse shots whose neighbourhood is searched finer
    float turnSeconds = 6.0f;  ///< game time after the last shot of an unfinished attempt
};

/// What the search found for one level.
struct LevelSolution {
    int level = 0;
    bool won = false;               ///< the replay of `shots` wins the level
    int stars = 0;                  ///< stars of that win (0 when not won)
    int count = 0;                  ///< bottles down at the end of the replay
    std::vector<SolverShot> shots;  ///< the best sequence found (winning, or closest to it)
    int attempts = 0;               ///< level runs the search played
};

/// One attempt's outcome as the search sees it.
struct AttemptOutcome {
    bool ran = false;  ///< false when the attempt's worker died before reporting
    bool won = false;
    bool finished = false;  ///< the level was judged (won, lost or the extra-ball offer)
    int stars = 0;
    int count = 0;
    int thrown = 0;  ///< balls thrown before the level was judged or the attempt ended
    int frames = 0;  ///< frames of 1/60 s of game time the attempt simulated
};

/// Plays every attempt (a shot sequence on `level`) and returns their outcomes in order. No
/// Engine may exist. The progress store is opened in memory where it is not open, so a search
/// never touches saved progress.
std::vector<AttemptOutcome> playAttempts(int level, const std::vector<std::vector<SolverShot>>& attempts,
                                         const SolverOptions& options);

/// Searches winning shots for `level`, fewest shots (most stars) first. Throws zv::LoadError when
/// the level's scene cannot be loaded.
LevelSolution solveLevel(int level, const SolverOptions& options = {});

/// The coarse grid of candidate shots of `options` (launch direction × pull distance).
std::vector<SolverShot> candidateShots(const SolverOptions& options);

}  // namespace zorvane

#pragma once
// Worker processes that play solver attempts. The game's state is process-wide, so attempts run
// one after another in a process; a pool forks its workers once, after the parent has played an
// attempt of the level itself (its pictures, sounds and scene file are then decoded and the
// workers inherit them), and keeps them for later batches and levels. Each worker takes the next
// attempt as soon as it reports the last one.

#include <sys/types.h>

#include <functional>
#include <vector>

#include "core/level_solver.hpp"

namespace zorvane {

/// Plays one attempt in this process: the outcome of `shots` on `level`, with `afterLastShot`
/// seconds of game time after the last shot.
using AttemptPlayer =
    std::function<AttemptOutcome(int level, const std::vector<SolverShot>& shots, float afterLastShot)>;

class AttemptPool {
  public:
    /// A pool of `workers` processes that play attempts with `play`; none is started yet. With
    /// `warmUpHere` false every attempt is played in a worker (a copy of this process as it is).
    AttemptPool(int workers, AttemptPlayer play, bool warmUpHere = true);
    ~AttemptPool();  ///< ends the workers (they finish their attempt and exit)
    AttemptPool(const AttemptPool&) = delete;
    AttemptPool& operator=(const AttemptPool&) = delete;

    /// The outcomes of every attempt, in order. Where workers must be started, the batch's first
    /// attempt is played here before they are forked; a worker that dies leaves its attempt not
    /// `ran` and is replaced at the next batch. Attempts no worker could take are played here.
    std::vector<AttemptOutcome> play(int level, const std::vector<std::vector<SolverShot>>& attempts,
                                     float afterLastShot);

    /// Where a pool's time went, over every pool of this process since the last resetTotals().
    struct Totals {
        long attempts = 0;            ///< attempts handed to play()
        long playedHere = 0;          ///< of them, played in this process (the warm-up, leftovers)
        double playSeconds = 0;       ///< wall time spent inside play()
        double hereSeconds = 0;       ///< of it, playing attempts in this process
        double heldSeconds = 0;       ///< summed over workers: wall time a worker had an attempt to play
        double workerCpuSeconds = 0;  ///< summed over workers: processor time their attempts took
    };
    static const Totals& totals();
    static void resetTotals();

    int size() const { return workers_; }
    /// Worker processes alive now.
    int running() const { return static_cast<int>(live_.size()); }

  private:
    struct Worker {
        pid_t pid = -1;
        int jobs = -1;     // the parent writes attempts here
        int results = -1;  // and reads outcomes here
        long busyWith = -1;
        double givenAt = 0;  // when busyWith was sent, seconds on the steady clock
    };
    void startWorkers();
    void serve(int jobs, int results);  // a worker's life; never returns
    void retire(Worker& w);

    int workers_;
    AttemptPlayer play_;
    bool warmUpHere_;
    std::vector<Worker> live_;
};

}  // namespace zorvane

// The solver bench's attempts of the named levels (first pulls at 0-45 degrees, every 9, pulls 1.0
// and 1.5), played on one core after one warming attempt, for counting the instructions an attempt
// takes: a measure of its cost that does not depend on how busy the machine is. Under callgrind
// only the counted attempts are collected; bench/attempt_instructions.sh runs it that way and
// prints instructions per attempt and per game second.
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench/attempt_instructions LEVEL...
#include <cstdio>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "core/level_solver.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/prefs.hpp"

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::stoi(argv[i]));
    if (levels.empty()) {
        std::fprintf(stderr, "usage: attempt_instructions LEVEL...\n");
        return 2;
    }
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    zorvane::SolverOptions grid;
    grid.minAngle = 0;
    grid.maxAngle = 45;
    grid.angleStep = 9.0f;
    grid.pulls = {1.0, 1.5};
    std::vector<std::vector<zorvane::SolverShot>> attempts;
    for (const zorvane::SolverShot& s : zorvane::candidateShots(grid)) attempts.push_back({s});
    zorvane::SolverOptions options;
    options.workers = 1;
    long frames = 0, played = 0;
    for (int level : levels) {
        zorvane::playAttempts(level, {attempts.front()}, options);  // its scene and pictures cached
        CALLGRIND_TOGGLE_COLLECT;
        const auto outcomes = zorvane::playAttempts(level, attempts, options);
        CALLGRIND_TOGGLE_COLLECT;
        for (const auto& o : outcomes) frames += o.frames;
        played += static_cast<long>(outcomes.size());
    }
    std::printf("attempts %ld frames %ld\n", played, frames);
    zv::Log::setQuiet(false);
    zv::Prefs::close();
    return 0;
}

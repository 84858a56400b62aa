// Builds a level's scene again and again from its parsed file, as every headless attempt does,
// for counting the instructions one build takes. One attempt is played first so that the file is
// parsed and its pictures and sounds are cached; under callgrind only the builds are collected.
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench/scene_build_instructions [LEVEL [BUILDS]]
//
// prints the number of builds; divide callgrind's total by it.
#include <cstdio>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "core/level_solver.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"

int main(int argc, char** argv) {
    const int level = argc > 1 ? std::stoi(argv[1]) : 36;
    const int builds = argc > 2 ? std::stoi(argv[2]) : 10;
    zv::Prefs::openInMemory();
    zv::Log::setQuiet(true);
    zorvane::SolverOptions options;
    options.workers = 1;
    zorvane::playAttempts(level, {{zorvane::SolverShot{}}}, options);
    const std::string scene = "LEVEL" + std::to_string(level);
    for (int i = 0; i < builds; ++i) {
        zv::Engine engine;
        CALLGRIND_TOGGLE_COLLECT;
        zv::SceneManager::loadSceneNow(scene);
        CALLGRIND_TOGGLE_COLLECT;
    }
    std::printf("builds %d\n", builds);
    zv::Log::setQuiet(false);
    zv::Prefs::close();
    return 0;
}

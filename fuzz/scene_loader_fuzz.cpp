// libFuzzer target: scene and template files, through the path `zorvane check-scenes` takes.
#include <cstdlib>

#include "fuzz/scene_loader_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("ZV_FUZZ_ASSETS");
    zv_fuzz::setUpSceneLoader(dir && *dir ? dir : std::filesystem::temp_directory_path() / "zv_fuzz_scene");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zv::Engine engine;
    zv_fuzz::checkSceneInput(data, size);
    // Whatever the input, a check leaves no object behind.
    if (!engine.roots().empty()) __builtin_trap();
    return 0;
}

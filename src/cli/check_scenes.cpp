// `zorvane check-scenes [FILE…]`: validates scene and template files, the shipped ones by default.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iostream>

#include "cli/commands.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/scene.hpp"

namespace zorvane::cli {

int runCheckScenes(const Options&, const std::vector<std::string>& args) {
    std::vector<std::filesystem::path> files;
    for (const std::string& a : args) {
        if (!a.empty() && a[0] == '-')
            return badArgs("check-scenes", unexpectedArgument(a), "zorvane check-scenes [FILE…]");
        files.emplace_back(a);
    }
    if (files.empty()) {
        for (const char* dir : {"scenes", "prefabs"}) {
            std::error_code ec;
            for (auto& e : std::filesystem::directory_iterator(zv::Assets::path(dir), ec))
                if (e.path().extension() == ".json") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
    }
    // Every file is checked, whatever happened to the ones before; the loader names what each file
    // is when it is not a scene file (missing, a directory, a device, too large).
    std::size_t bad = 0;
    for (auto& f : files) {
        const std::vector<std::string> errors = zv::checkSceneFile(f);
        for (const std::string& err : errors) std::cerr << err << "\n";
        if (!errors.empty()) ++bad;
    }
    std::cout << files.size() - bad << " of " << files.size() << " files are valid\n";
    return bad ? 1 : 0;
}

}  // namespace zorvane::cli

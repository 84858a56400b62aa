// `zorvane check-scenes [FILE…]`: validates scene and template files, the shipped ones by default.

#include <algorithm>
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
    int bad = 0;
    for (auto& f : files) {
        if (!std::filesystem::is_regular_file(f)) {
            std::cerr << f.string() << ": no such file\n";
            ++bad;
            continue;
        }
        for (const std::string& err : zv::checkSceneFile(f)) {
            std::cerr << err << "\n";
            ++bad;
        }
    }
    std::cout << files.size() - static_cast<size_t>(std::min<int>(bad, static_cast<int>(files.size())))
              << " of " << files.size() << " files are valid\n";
    return bad ? 1 : 0;
}

}  // namespace zorvane::cli

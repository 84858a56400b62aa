#include "platform/engine/assets.hpp"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace zv {

namespace {
std::filesystem::path& rootRef() {
    static std::filesystem::path r;
    return r;
}

// An installed game finds its assets at this path relative to the folder of its executable
// (bin/ -> share/zorvane/ under the same prefix), so a prefix can move as a whole.
#ifndef ZORVANE_ASSETS_FROM_BINDIR
#define ZORVANE_ASSETS_FROM_BINDIR "../share/zorvane"
#endif

bool holdsAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}

std::filesystem::path findRoot() {
    if (const char* env = std::getenv("ZORVANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path bin = exe.parent_path();
        // Beside the executable (a build tree), where it is installed, and the build tree seen
        // from a test or benchmark program one folder below it.
        for (const auto& dir : {bin / "assets", (bin / ZORVANE_ASSETS_FROM_BINDIR).lexically_normal(),
                                bin.parent_path() / "assets"})
            if (holdsAssets(dir)) return dir;
    }
    return "assets";
}
}  // namespace

const std::filesystem::path& Assets::root() {
    auto& r = rootRef();
    if (r.empty()) r = findRoot();
    return r;
}

void Assets::setRoot(std::filesystem::path root) { rootRef() = std::move(root); }

std::filesystem::path Assets::path(std::string_view relative) { return root() / std::filesystem::path(relative); }

namespace {
std::vector<std::filesystem::path>& extraSceneDirs() {
    static std::vector<std::filesystem::path> dirs = [] {
        std::vector<std::filesystem::path> d;
        if (const char* env = std::getenv("ZORVANE_EXTRA_SCENES"); env && *env) {
            std::string all = env;
            size_t start = 0;
            while (start <= all.size()) {
                size_t colon = all.find(':', start);
                std::string part = all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
                if (!part.empty()) d.emplace_back(part);
                if (colon == std::string::npos) break;
                start = colon + 1;
            }
        }
        return d;
    }();
    return dirs;
}
}  // namespace

void Assets::addSceneDir(std::filesystem::path dir) { extraSceneDirs().push_back(std::move(dir)); }

std::filesystem::path Assets::scenePath(std::string_view name) {
    std::string file = std::string(name) + ".json";
    std::error_code ec;
    for (auto& d : extraSceneDirs())
        if (std::filesystem::is_regular_file(d / file, ec)) return d / file;
    return root() / "scenes" / file;
}

}  // namespace zv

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

std::filesystem::path findRoot() {
    if (const char* env = std::getenv("ZORVANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "scenes", ec)) return beside;
        auto share = exe.parent_path().parent_path() / "share" / "zorvane" / "assets";
        if (std::filesystem::is_directory(share / "scenes", ec)) return share;
    }
#ifdef ZORVANE_ASSET_DIR
    return ZORVANE_ASSET_DIR;
#else
    return "assets";
#endif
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

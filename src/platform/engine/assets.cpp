#include "platform/engine/assets.hpp"

#include <cstdlib>
#include <system_error>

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

}  // namespace zv

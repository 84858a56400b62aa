/*
 * Keeps the window's geometry between runs as JSON and fits it to a display. load() starts from
 * the defaults and takes the size and the position as two separate pairs, so a bad pair leaves the
 * other usable. save() passes its text to writeWholeFile(), which replaces the old file by a
 * rename. An empty folder, which defaultFolder() can return, gives defaults on load and false on
 * save.
 */
#include "platform/app/window_settings.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/user_folders.hpp"

namespace zv {

namespace {
constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;
}

std::filesystem::path WindowSettings::defaultFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values of the variable are invalid and ignored, as the base directory rules ask.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "zorvane";
    const std::filesystem::path home = homeFolder();
    if (!home.empty()) return home / ".config" / "zorvane";
    return {};
}

ScreenRect WindowSettings::placeIn(ScreenRect area) const {
    if (area.width <= 0 || area.height <= 0) return {x.value_or(0), y.value_or(0), width, height};
    ScreenRect r;
    // The lower bound is capped by the area because std::clamp needs its low bound not to exceed
    // the high one: an area 200 wide gives 200 for both.
    r.width = std::clamp(width, std::min(kMinWidth, area.width), area.width);
    r.height = std::clamp(height, std::min(kMinHeight, area.height), area.height);
    const int freeX = area.width - r.width, freeY = area.height - r.height;
    // Both coordinates must be remembered, else the window is centred. In an area at x 0, 1920
    // wide, a 1280 window leaves freeX at 640: a remembered 900 becomes 640, and no position gives
    // 320.
    r.x = x && y ? std::clamp(*x, area.x, area.x + freeX) : area.x + freeX / 2;
    r.y = x && y ? std::clamp(*y, area.y, area.y + freeY) : area.y + freeY / 2;
    return r;
}

WindowSettings WindowSettings::load(const std::filesystem::path& folder) {
    WindowSettings s;
    if (folder.empty()) return s;
    std::ifstream in(folder / "window.json");
    if (!in) return s;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return s;
    auto readInt = [&](const char* key) -> std::optional<int> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return std::nullopt;
        long long v = it->get<long long>();
        // Positions may be negative, so the range is symmetric; checking it first keeps the cast
        // to int from losing bits.
        if (v < -kMaxSide * 4 || v > kMaxSide * 4) return std::nullopt;
        return static_cast<int>(v);
    };
    auto w = readInt("width"), h = readInt("height");
    if (w && h && *w >= kMinWidth && *h >= kMinHeight && *w <= kMaxSide && *h <= kMaxSide) {
        s.width = *w;
        s.height = *h;
    }
    auto x = readInt("x"), y = readInt("y");
    if (x && y) {
        s.x = x;
        s.y = y;
    }
    return s;
}

bool WindowSettings::save(const std::filesystem::path& folder) const {
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return false;
    nlohmann::json j{{"width", width}, {"height", height}};
    if (x && y) {
        j["x"] = *x;
        j["y"] = *y;
    }
    return writeWholeFile(folder / "window.json", j.dump(2) + "\n");
}

bool writeWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    auto tmp = file;
    // Appending to the full name keeps the temporary file in the target's folder, so the rename
    // stays within one folder.
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
        out << text;
        out.flush();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace zv

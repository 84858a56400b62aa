#pragma once
// The window's remembered size and position (window.json in the game's configuration folder).

#include <filesystem>
#include <optional>

namespace zv {

struct WindowSettings {
    int width = 1280;  ///< client area in screen coordinates
    int height = 720;
    std::optional<int> x, y;  ///< top-left corner; none: centred
    bool operator==(const WindowSettings&) const = default;

    /// $XDG_CONFIG_HOME/zorvane, else ~/.config/zorvane; empty when neither can be found.
    static std::filesystem::path defaultFolder();
    /// Reads `folder`/window.json; a missing, damaged or absurd file gives the defaults.
    static WindowSettings load(const std::filesystem::path& folder);
    /// Writes `folder`/window.json whole (through a temporary file); false when it cannot.
    bool save(const std::filesystem::path& folder) const;
};

}  // namespace zv

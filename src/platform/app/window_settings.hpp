#pragma once
// The window's remembered size and position (window.json in the game's configuration folder).

#include <filesystem>
#include <optional>
#include <string>

namespace zv {

/// A rectangle in screen coordinates (a display's usable area, a window's place).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct WindowSettings {
    int width = 1280;  ///< client area in screen coordinates
    int height = 720;
    std::optional<int> x, y;  ///< top-left corner of the frame (title bar included); none: centred
    bool operator==(const WindowSettings&) const = default;

    /// Where the window opens in a display's usable `area` (desktop panels excluded): the
    /// remembered size, shrunk to fit the area; the remembered position, moved just enough to bring
    /// the whole window inside; centred in the area when no position is remembered. A window
    /// never opens partly off the display, and a position saved on a larger display is pulled in.
    ScreenRect placeIn(ScreenRect area) const;

    /// $XDG_CONFIG_HOME/zorvane, else ~/.config/zorvane; empty when neither can be found.
    static std::filesystem::path defaultFolder();
    /// Reads `folder`/window.json; a missing, damaged or absurd file gives the defaults.
    static WindowSettings load(const std::filesystem::path& folder);
    /// Writes `folder`/window.json whole (through a temporary file); false when it cannot.
    bool save(const std::filesystem::path& folder) const;
};

/// Writes `text` to `file` whole, through a temporary file beside it (a crash leaves the old file or
/// the new one, never half of one); false when it cannot.
bool writeWholeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace zv

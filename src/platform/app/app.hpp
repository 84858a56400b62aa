#pragma once
// Entry points the command line calls: play in a window, or render a scene headless to a PNG.
// Both create the Engine themselves (none may exist when they are called) and return an exit code.

#include <functional>
#include <string>

namespace zv {

/// How to play in a window.
struct AppOptions {
    std::string firstScene;   ///< the scene loaded at start (must exist)
    bool fullscreen = false;  ///< start in desktop fullscreen (F11 / Alt+Enter toggle it)
    /// Runs once the Engine and the window exist, before the first scene loads (start services here).
    std::function<void()> onStart;
    /// The folder of window.json; empty: $XDG_CONFIG_HOME/zorvane, else ~/.config/zorvane.
    std::string configDir;
    /// Runs after every frame, before it is shown; returning false closes the window (tests, tools).
    std::function<bool()> onFrame;
    /// Runs when the window loses (false) or regains (true) the focus, as the game clock stops and
    /// goes on (hold the sound here).
    std::function<void(bool focused)> onFocusChange;
};

/// Why no window can be opened here, or empty when one can: without a display (neither DISPLAY nor
/// WAYLAND_DISPLAY is set) SDL would fall back to a driver that shows nothing. A driver named in
/// SDL_VIDEODRIVER is taken as asked for.
std::string displayProblem();

/// Opens the "Zorvane" window and runs the game until the window is closed. 0 on a clean exit;
/// 1 with a message on standard error when the window cannot be opened or the scene cannot load.
int runWindowed(const AppOptions& options);

/// What to render headless.
struct ScreenshotOptions {
    std::string scene;       ///< the scene to load
    float atSeconds = 0.0f;  ///< game time to run (frames of 1/60 s) before the picture
    int width = 1920;        ///< picture size in pixels
    int height = 1080;
    std::string outPng;  ///< where the PNG goes (replaced whole, or left untouched on failure)
    /// Runs once the Engine exists, before the scene loads.
    std::function<void()> onStart;
    /// When set, runs after each frame from the scene's load until it returns false (a scripted
    /// player has finished); the `atSeconds` are counted from then. At most 10 minutes of frames.
    /// An exception it throws ends the run without a picture.
    std::function<bool()> onFrame;
};

/// Loads the scene, runs it for `atSeconds` and writes what the camera sees as a PNG. 0 on success;
/// 1 with a message on standard error otherwise (no file is left behind).
int runScreenshot(const ScreenshotOptions& options);

}  // namespace zv

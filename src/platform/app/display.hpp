#pragma once
// The game's window as game code may ask for it: fullscreen on or off. Without a window (headless
// runs) nothing changes and the calls say so.

namespace zv {

class Window;

class Display {
  public:
    /// True when a window is open.
    static bool hasWindow();
    /// True while the window is fullscreen (false without a window).
    static bool isFullscreen();
    /// Switches the window to desktop fullscreen or back; false without a window.
    static bool setFullscreen(bool on);

    // Used by Window.
    static void attach(Window* window);
    static void detach(Window* window);
};

}  // namespace zv

#pragma once
// The desktop window: an SDL window titled "Zorvane" with an accelerated renderer (vsync), the
// letterboxed 16:9 game view inside it, and its events turned into the engine's input.

#include <memory>

#include "platform/app/gamepads.hpp"
#include "platform/app/window_settings.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/viewport.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace zv {

class Window {
  public:
    /// Opens the window at the remembered size and position (centred when that lies off every
    /// display); throws std::runtime_error. SDL's video must be initialised.
    Window(const WindowSettings& settings, bool fullscreen);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending event; false once the player closed the window.
    bool pollEvents();
    /// Shows the frame drawn since the last call.
    void present();

    /// Switches between windowed and desktop fullscreen.
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    /// False while another window has the keyboard focus (the game clock is held meanwhile).
    bool focused() const { return focused_; }
    /// The game view inside the renderer's output (output pixels: high-DPI aware).
    ViewRect view() const { return view_; }
    /// The size and position to remember (the last windowed ones while fullscreen).
    WindowSettings settings() const { return settings_; }
    SDL_Renderer* renderer() const { return renderer_; }

    /// A point in output pixels (origin top-left) as game-view pixels (origin bottom-left).
    static Vec2 outputToView(Vec2 output, ViewRect view);

  private:
    void handle(const SDL_Event& e);
    void updateView();
    void remember();
    Vec2 windowToView(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    ViewRect view_;
    WindowSettings settings_;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool quit_ = false;
    Gamepads gamepads_;  // plugged in and out while the window is open
};

}  // namespace zv

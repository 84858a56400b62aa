#pragma once
// Game controllers through SDL's game controller layer: every pad plugged in (before or while the
// game runs) is opened, its buttons, D-pad, triggers and left stick go into zv::InputFeed, and a pad
// pulled out lets go of everything it held. A virtual pad (SDL's virtual joystick) stands in for a
// real one in tests and the scripted player; it goes through the same layer as a real pad.

#include <memory>

#include "platform/engine/input.hpp"

union SDL_Event;

namespace zv {

class Gamepads {
  public:
    /// Starts SDL's game controller layer (it is shared: several Gamepads may live at once) and
    /// opens the pads already plugged in. Without the layer the game simply has no pads.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Handles one SDL event if it is a controller's; true when it was.
    bool handle(const SDL_Event& e);
    /// Reads the controllers' pending events only (for runs without a window, which poll nothing).
    void poll();
    /// Number of pads open now.
    int count() const;

    // ---- The virtual pad (tests and the scripted player) ----
    /// Plugs in the virtual pad (once; later calls do nothing); false when SDL cannot make one.
    static bool attachVirtual();
    /// Pulls the virtual pad out again.
    static void detachVirtual();
    /// Presses or lets go of a button of the virtual pad (seen at the next poll).
    static void setVirtualButton(PadButton button, bool down);
    /// Moves the virtual pad's left stick (-1 … 1, y up).
    static void setVirtualAxis(PadAxis axis, float value);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv

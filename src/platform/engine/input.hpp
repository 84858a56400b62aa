#pragma once
// Touches, the primary pointer button, the back key, a few keys and the gamepad, with "went down
// this frame". Screen positions are pixels of the game view, origin bottom-left. A touch also drives
// the primary button and the pointer position, so game code written for the mouse works with
// touches. The gamepad's east button is also the back key (Escape). Every source (window events,
// the game controllers, scripted input) feeds the same InputFeed.

#include <vector>

#include "platform/engine/math.hpp"

namespace zv {

enum class Key { Escape, Space, Return, F11, Left, Right, Up, Down, Tab, Shift, PageUp, PageDown, P, Count };
/// The buttons of a game controller, by place (south is A on an Xbox pad, cross on a PlayStation
/// one). The triggers count as buttons once pressed halfway.
enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,
    Count
};
/// The left stick, -1 … 1 with y up; small movements around the centre read as 0.
enum class PadAxis { LeftX, LeftY, Count };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;        ///< screen pixels
    Vec2 deltaPosition;   ///< change since the last frame, pixels
    float deltaTime = 0;  ///< seconds since the last change of this touch
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static bool getMouseButtonDown(int button);  ///< went down this frame (0 = primary)
    static bool getMouseButton(int button);      ///< held
    static bool getMouseButtonUp(int button);    ///< went up this frame
    static Vec2 mousePosition();                 ///< pointer in screen pixels
    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();
    static bool getKeyDown(Key key);  ///< went down this frame
    static bool getKey(Key key);
    static bool getKeyUp(Key key);
    /// True when the pointer moved this frame (a mouse move, a touch or a press elsewhere).
    static bool pointerMoved();
    /// The mouse wheel this frame, in notches (fractions from touchpads): x to the right, y away
    /// from the player (scrolling up).
    static Vec2 mouseScrollDelta();
    static bool getPadButtonDown(PadButton button);  ///< went down this frame, on any pad
    static bool getPadButton(PadButton button);      ///< held on any pad
    static float padAxis(PadAxis axis);              ///< the left stick, -1 … 1, y up
    /// True when a key or a gamepad went down or the stick moved this frame.
    static bool keysOrPadUsed();
};

/// The events a frame's input is made of; the window backend and scripted input push into it.
class InputFeed {
  public:
    static void pointerDown(Vec2 screen);  ///< primary mouse button pressed at `screen`
    static void pointerMove(Vec2 screen);
    static void pointerUp(Vec2 screen);
    static void touchDown(int finger, Vec2 screen);
    static void touchMove(int finger, Vec2 screen);
    static void touchUp(int finger, Vec2 screen);
    static void keyDown(Key key);
    static void keyUp(Key key);
    static void wheel(Vec2 notches);              ///< see Input::mouseScrollDelta
    static void padButtonDown(PadButton button);  ///< east also presses the back key
    static void padButtonUp(PadButton button);
    static void padAxis(PadAxis axis, float value);  ///< -1 … 1, y up
    /// Forgets every held button, touch and key (focus lost, scene tests).
    static void clear();
    /// Turns the events since the last call into this frame's state; the engine calls it first.
    static void beginFrame(float unscaledNow);
    /// While captured (a full-screen advertisement is up) game code sees no pointer, touch or key:
    /// only the UI event system, which reads the raw pointer below, reaches what lies on top.
    static void setCaptured(bool captured);
    static bool captured();
    static bool rawPointerDown();  ///< the primary button went down this frame, captured or not
    static bool rawPointerHeld();
    static bool rawPointerUp();
    static bool rawKeyDown(Key key);  ///< the key went down this frame, captured or not
    static Vec2 rawScrollDelta();     ///< the wheel this frame, captured or not
};

}  // namespace zv

#pragma once
// What the event system tells handlers about the pointer (mouse or first touch).

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace zv {

struct PointerEvent {
    Vec2 position;           ///< game-view pixels, origin bottom-left
    Vec2 delta;              ///< change since the last event of this press, pixels
    Vec2 pressPosition;      ///< where the press began, pixels
    Vec2 canvasPosition;     ///< `position` in canvas units of the canvas that was pressed
    Vec2 canvasDelta;        ///< `delta` in canvas units
    float scaleFactor = 1;   ///< pixels per canvas unit of that canvas
    float pressTime = 0;     ///< unscaled time of the press, seconds
    Handle<Object> hit;      ///< the topmost raycast target under the pointer now, if any
    Handle<Object> pressed;  ///< the object that received the press, if any
    bool dragging = false;   ///< the pointer has moved beyond the drag threshold
};

}  // namespace zv

#include "core/simple_touch_pad.hpp"

#include <algorithm>

#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"

namespace zorvane {

void SimpleTouchPad::onPointerDown(const zv::PointerEvent& e) {
    origin_ = e.position;
    direction_ = {};
}

void SimpleTouchPad::onDrag(const zv::PointerEvent& e) {
    direction_ = (e.position - origin_).normalized();
}

void SimpleTouchPad::onPointerUp(const zv::PointerEvent&) {
    direction_ = {};
}

void SimpleTouchPad::update() {
    const float t = std::clamp(smoothing * zv::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    smoothDirection_ = zv::lerp(smoothDirection_, direction_, t);
    // Snap the last crumbs of a fade, so a released pad reads as exactly still.
    if ((smoothDirection_ - direction_).length() < 1e-3f) smoothDirection_ = direction_;
}

ZV_COMPONENT(SimpleTouchPad, f) {
    f.field("smoothing", &SimpleTouchPad::smoothing);
}

}  // namespace zorvane

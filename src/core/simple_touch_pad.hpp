#pragma once
// A touch pad on a UI element: while the player drags on it, it reports the direction of the drag
// from where the press began, smoothed so that it turns and fades over a few frames rather than
// jumping. Released, the direction fades back to zero.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/ui/drag_handler.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace zorvane {

class SimpleTouchPad : public zv::Component, public zv::PointerHandler, public zv::DragHandler {
  public:
    /// How fast the reported direction follows the drag, per second (larger: snappier; > 0).
    float smoothing = 8.0f;

    /// The smoothed drag direction: within the unit circle, zero while nothing drags.
    zv::Vec2 GetDirection() const { return smoothDirection_; }

    void onPointerDown(const zv::PointerEvent& e) override;
    void onDrag(const zv::PointerEvent& e) override;
    void onPointerUp(const zv::PointerEvent& e) override;
    void update() override;  ///< moves the reported direction towards the drag's

  private:
    zv::Vec2 origin_;
    zv::Vec2 direction_;
    zv::Vec2 smoothDirection_;
};

}  // namespace zorvane

#pragma once
// An orbit camera for a showcase scene: it faces its target and, in every physics step in which
// the touch pad's vertical drag value changes, turns about the target by 5 degrees (-5 for a
// downward drag). In the plane, turning about the target moves the camera along a circle round
// it and turns the view with it, so the target keeps its place on screen while the scene swings.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class SimpleTouchPad;

class AdCamera : public zv::Component {
  public:
    zv::Handle<zv::Object> target;        ///< what the camera faces and turns about
    zv::Handle<SimpleTouchPad> touchPad;  ///< whose vertical drag turns the camera
    float stepDegrees = 5.0f;             ///< the turn per changing step

    void fixedUpdate() override;  ///< turns when the pad's vertical value changed since the last step

  private:
    float lastVertical_ = 0.0f;
};

}  // namespace zorvane

#pragma once
// A pendulum drive: while the pendulum swings through the zone near the bottom slower than the
// threshold, its spin is topped up to the threshold in the direction it moves. Outside that zone,
// and whenever it is faster already, physics alone decides.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Rigidbody2D;
}

namespace zorvane {

class swingscript : public zv::Component {
  public:
    float leftPushRange = 0;             ///< lower end of the zone (negative), as sin(tilt / 2)
    float rightPushRange = 0;            ///< upper end of the zone (positive), as sin(tilt / 2)
    float velocityThreshold = 0;         ///< the spin it is topped up to, degrees per second
    zv::Handle<zv::Rigidbody2D> body2d;  ///< its own rigid body, taken at start

    void start() override;
    void update() override;
};

}  // namespace zorvane

#pragma once
// A carrier: the first object named exactly "bottle" that touches it becomes its child and rides
// along with it for good.

#include "platform/engine/component.hpp"

namespace zorvane {

class OnCollision : public zv::Component {
  public:
    bool collisionOver = true;  ///< still free to adopt a bottle

    void onCollisionEnter2D(const zv::Collision2D& collision) override;
};

}  // namespace zorvane

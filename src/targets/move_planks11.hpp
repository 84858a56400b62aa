#pragma once
// A mover that goes from its start to B, then shuttles between B and C for ever (never back to its
// start). Points are local positions recorded when it starts.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace zorvane {

class MovePlanks11 : public zv::Component {
  public:
    float speed = 0;                   ///< distance per second
    zv::Handle<zv::Object> positionA;  ///< the moved object
    zv::Handle<zv::Object> positionB;  ///< marker of point B
    zv::Handle<zv::Object> positionC;  ///< marker of point C
    zv::Vec3 posA{}, posB{}, posC{};   ///< the recorded points
    zv::Vec3 nextPosition{};           ///< the current target

    void start() override;
    void update() override { Move(); }
    /// The per-frame step.
    void Move();
    /// Picks the next end: B unless the target already is B, else C.
    void changeDestination();
};

}  // namespace zorvane

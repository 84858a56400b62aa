/*
 * Gives the movers one frame-rate independent step and an arrival test.
 */
#include "targets/mover_step.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace zorvane {

zv::Vec3 moveTowards(zv::Vec3 current, zv::Vec3 target, float maxDistance) {
    const zv::Vec3 d = target - current;
    const float distance = d.length();
    // Snapping here prevents overshoot, and the zero test keeps the division below defined even
    // for a negative `maxDistance`.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + d / distance * maxDistance;
}

bool stepTowards(zv::Object& moved, zv::Vec3 target, float speed) {
    zv::Transform& t = moved.transform();
    t.setLocalPosition(moveTowards(t.localPosition(), target, speed * zv::Time::deltaTime()));
    // Tested after the move, so a step can arrive in its own frame.
    return zv::distance(t.localPosition(), target) <= kMoverArrival;
}

}  // namespace zorvane

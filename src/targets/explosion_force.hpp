#pragma once
// The level's radial push: after a bottle or block breaks, the bodies around it are pushed away in
// the next physics step. One per level, found by type; without one, breaking works without a push.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace zv {
class Rigidbody2D;
}

namespace zorvane {

class ExplosionForce : public zv::Component {
  public:
    float force = 50;         ///< push at the centre, newtons (worn off linearly to 0 at `radius`)
    float radius = 5;         ///< reach of the push, world units
    float upliftModifer = 5;  ///< 0 turns the upward push off; otherwise it scales it (see below)

    /// Moves this object to `position` and, in the next physics step, pushes every body with a
    /// collider overlapping the circle of `radius` around where this object then is (once per
    /// collider; objects named "hero" are spared).
    void doExplosion(zv::Vec3 position);
    /// Pushes `body` away from `explosionPosition` with `explosionForce` × (1 − distance /
    /// `explosionRadius`) for one step, plus an upward `explosionForce` × (1 − `upliftModifier` /
    /// `explosionRadius`) when this component's `upliftModifer` is not 0. A body at the centre gets
    /// no sideways push; one beyond the radius is pulled slightly inwards.
    void AddExplosionForce(zv::Rigidbody2D& body, float explosionForce, zv::Vec3 explosionPosition,
                           float explosionRadius, float upliftModifier);

  private:
    zv::Routine push();
};

}  // namespace zorvane

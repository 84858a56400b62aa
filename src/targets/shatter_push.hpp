#pragma once
// The break shared by bottles and blocks: shatter the object, then push its neighbours.

namespace zorvane {

class Explodable;

/// Breaks through `explodable` and, when the level has an ExplosionForce, pushes from where the
/// object stood. The position is read before breaking: the object is gone afterwards.
void explodeAndPush(Explodable& explodable);

}  // namespace zorvane

#pragma once
// The step every mover of the level furniture takes: straight towards a target, never past it.

#include "platform/engine/math.hpp"

namespace zv {
class Object;
}

namespace zorvane {

/// A mover has arrived once it is this close to its target (world units).
inline constexpr float kMoverArrival = 0.1f;

/// `current` moved towards `target` by at most `maxDistance`; the target itself once it is in reach.
zv::Vec3 moveTowards(zv::Vec3 current, zv::Vec3 target, float maxDistance);
/// Moves `moved`'s local position towards `target` by `speed` × this frame's game time; true when it
/// is then within kMoverArrival of the target.
bool stepTowards(zv::Object& moved, zv::Vec3 target, float speed);

}  // namespace zorvane

#pragma once
// A block removed whole (a brick worn down, a box some time after it reached the floor) does not
// break into pieces, but the player sees why it went: a short puff of dust and a knock where it
// stood, from the "dust_puff" template.

#include "platform/engine/object.hpp"

namespace zorvane {

/// Removes `block` at once, leaving the dust puff (which removes itself) at its place. Without the
/// template the block still goes; the knock follows the sound switch.
void removeBlockWhole(zv::Object& block);

}  // namespace zorvane

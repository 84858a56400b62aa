/*
 * Registers the inherited shuttle as a component with the shared mover fields.
 */
#include "targets/move_upand_down.hpp"

namespace zorvane {

ZV_COMPONENT(MoveUpandDown, f) {
    MarkerMover::addFields(f);
}

}  // namespace zorvane

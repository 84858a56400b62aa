/*
 * Steps the object and sends it back on arrival; the target stays the same, so every lap heads for
 * one point.
 */
#include "targets/move_clouds.hpp"

#include "platform/engine/object.hpp"
#include "targets/mover_step.hpp"

namespace zorvane {

void moveClouds::Move() {
    if (childTransf && stepTowards(*childTransf, nextPosition, speed))
        childTransf->transform().setLocalPosition(loopStart());
}

ZV_COMPONENT(moveClouds, f) {
    MarkerMover::addFields(f);
}

}  // namespace zorvane

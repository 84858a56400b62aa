/*
 * Steps towards the current end and swaps the target on arrival.
 */
#include "targets/move_leftand_right.hpp"

#include "platform/engine/object.hpp"
#include "targets/mover_step.hpp"

namespace zorvane {

void MoveLeftandRight::Move() {
    if (childTransf && stepTowards(*childTransf, nextPosition, speed)) changeDestination();
}

void MoveLeftandRight::changeDestination() {
    // Targets are copies of the recorded points, so the distance is 0 when heading for A.
    nextPosition = zv::distance(nextPosition, posA) > 0.00001f ? posA : posB;
}

ZV_COMPONENT(MoveLeftandRight, f) {
    MarkerMover::addFields(f);
}

}  // namespace zorvane

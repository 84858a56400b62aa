/*
 * Records three points at start, then steps the moved object and switches target at each arrival.
 */
#include "targets/move_planks11.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "targets/mover_step.hpp"

namespace zorvane {

void MovePlanks11::start() {
    // A missing marker leaves its point at the zero vector, which then serves as a local position
    // like any other.
    if (positionA) posA = positionA->transform().localPosition();
    if (positionB) posB = positionB->transform().localPosition();
    if (positionC) posC = positionC->transform().localPosition();
    nextPosition = posB;
}

void MovePlanks11::Move() {
    if (positionA && stepTowards(*positionA, nextPosition, speed)) changeDestination();
}

void MovePlanks11::changeDestination() {
    // On reaching B the distance is 0, so C comes next; from C it is positive, so B follows.
    nextPosition = zv::distance(nextPosition, posB) > 0.00001f ? posB : posC;
}

ZV_COMPONENT(MovePlanks11, f) {
    f.field("speed", &MovePlanks11::speed);
    f.field("positionA", &MovePlanks11::positionA);
    f.field("positionB", &MovePlanks11::positionB);
    f.field("positionC", &MovePlanks11::positionC);
}

}  // namespace zorvane

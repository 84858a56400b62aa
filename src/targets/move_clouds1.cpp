/*
 * Runs the inherited loop for the first cloud, then the same step for a second one with its own
 * restart point.
 */
#include "targets/move_clouds1.hpp"

#include "platform/engine/object.hpp"
#include "targets/mover_step.hpp"

namespace zorvane {

void moveClouds1::start() {
    moveClouds::start();
    if (cloudSmall) posCloudSmall = cloudSmall->transform().localPosition();
}

void moveClouds1::Move() {
    moveClouds::Move();
    // The clouds share only target and speed, so unequal distances give laps of unequal length.
    if (cloudSmall && stepTowards(*cloudSmall, nextPosition, speed))
        cloudSmall->transform().setLocalPosition(posCloudSmall);
}

ZV_COMPONENT(moveClouds1, f) {
    MarkerMover::addFields(f);
    f.field("cloudSmall", &moveClouds1::cloudSmall);
}

}  // namespace zorvane

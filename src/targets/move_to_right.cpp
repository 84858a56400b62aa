/*
 * Compares the time since start with a timetable and steps each bottle whose departure has passed,
 * all towards one recorded point.
 */
#include "targets/move_to_right.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "targets/mover_step.hpp"

namespace zorvane {

void moveToRight::start() {
    time = zv::Time::time();
    if (targetPosObj) nextPosition = targetPosObj->transform().localPosition();
}

void moveToRight::Move() {
    const float elapsed = zv::Time::time() - time;
    // The order must match `kDepartures`, and there must be an entry here for every time in it.
    const zv::Handle<zv::Object>* bottles[] = {&bottle1, &bottle2, &bottle3, &bottle4};
    // At 11 s the first two bottles are stepped and the others wait. Arrival is ignored, so
    // stepping goes on until a bottle sits exactly on the target.
    for (size_t k = 0; k < kDepartures.size(); ++k)
        if (elapsed > kDepartures[k] && *bottles[k]) stepTowards(*bottles[k]->get(), nextPosition, speed);
}

ZV_COMPONENT(moveToRight, f) {
    f.field("speed", &moveToRight::speed);
    f.field("bottle1", &moveToRight::bottle1);
    f.field("bottle2", &moveToRight::bottle2);
    f.field("bottle3", &moveToRight::bottle3);
    f.field("bottle4", &moveToRight::bottle4);
    f.field("targetPosObj", &moveToRight::targetPosObj);
}

}  // namespace zorvane

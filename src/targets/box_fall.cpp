/*
 * Compares the game time since start with a table of release times every frame and turns gravity
 * on for the boxes whose time has passed.
 */
#include "targets/box_fall.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace zorvane {

void boxFall::start() {
    time = zv::Time::time();
}

void boxFall::update() {
    const float elapsed = zv::Time::time() - time;
    // Same order as kReleases: entry k falls at kReleases[k].
    const zv::Handle<zv::Object>* boxes[] = {&box1, &box2, &box3, &box4, &box5, &box6, &box7};
    for (size_t k = 0; k < kReleases.size(); ++k) {
        // At 12.5 s boxes 1 to 3 pass. They are set again every frame, so another gravity scale
        // given to them later does not last.
        if (!(elapsed > kReleases[k])) continue;
        if (zv::Object* box = boxes[k]->get())
            if (auto* body = box->getComponent<zv::Rigidbody2D>()) body->setGravityScale(1.0f);
    }
}

ZV_COMPONENT(boxFall, f) {
    f.field("box1", &boxFall::box1);
    f.field("box2", &boxFall::box2);
    f.field("box3", &boxFall::box3);
    f.field("box4", &boxFall::box4);
    f.field("box5", &boxFall::box5);
    f.field("box6", &boxFall::box6);
    f.field("box7", &boxFall::box7);
}

}  // namespace zorvane

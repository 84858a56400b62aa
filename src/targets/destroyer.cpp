/*
 * Checks the tag of the object that owns the entering collider and destroys that object if it is
 * one of three kinds.
 */
#include "targets/destroyer.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collider_2d.hpp"

namespace zorvane {

void Destroyer::onTriggerEnter2D(zv::Collider2D& other) {
    zv::Object& o = other.object();
    if (o.compareTag("Bird") || o.compareTag("Pig") || o.compareTag("Brick")) zv::Object::destroy(&o);
}

ZV_COMPONENT(Destroyer, f) {
    (void)f;
}

}  // namespace zorvane

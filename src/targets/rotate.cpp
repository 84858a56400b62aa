/*
 * Turns the object at a fixed rate; scaling by frame time makes half a second give -90 degrees at
 * any frame rate.
 */
#include "targets/rotate.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"

namespace zorvane {

void Rotate::update() {
    transform().rotate(-180.0f * zv::Time::deltaTime());
}

ZV_COMPONENT(Rotate, f) {
    (void)f;
}

}  // namespace zorvane

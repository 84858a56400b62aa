/*
 * Turns the object at a rate set in the scene: 90 degrees per second over a 0.02 s frame gives 1.8
 * degrees.
 */
#include "targets/rotate2.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"

namespace zorvane {

void Rotate2::update() {
    transform().rotate(static_cast<float>(degrees) * zv::Time::deltaTime());
}

ZV_COMPONENT(Rotate2, f) {
    f.field("degrees", &Rotate2::degrees);
}

}  // namespace zorvane

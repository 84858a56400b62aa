/*
 * Steps a camera round its target whenever the touch pad's vertical value differs from the one
 * last acted on.
 */
#include "core/ad_camera.hpp"

#include <cmath>

#include "core/simple_touch_pad.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/transform.hpp"

namespace zorvane {

void AdCamera::fixedUpdate() {
    if (!target || !touchPad) return;
    const float vertical = touchPad->GetDirection().y;
    // A held value turns the camera once only. Letting go is a change too: 0 to -0.5 turns by -5
    // degrees, and back to 0 turns by +5.
    if (vertical == lastVertical_) return;
    lastVertical_ = vertical;

    const float degrees = vertical < 0 ? -stepDegrees : stepDegrees;
    zv::Transform& t = transform();
    const zv::Vec3 centre = target->transform().position();
    const zv::Vec3 p = t.position();
    const float r = degrees * zv::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // Rotates the offset from the target: (10, 0) turned by 5 degrees becomes about (9.96, 0.87).
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    t.setPosition({centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, p.z});
    t.setRotation(t.rotation() + degrees);
}

ZV_COMPONENT(AdCamera, f) {
    f.field("target", &AdCamera::target);
    f.field("touchPad", &AdCamera::touchPad);
    f.field("stepDegrees", &AdCamera::stepDegrees);
}

}  // namespace zorvane

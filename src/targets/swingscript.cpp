/*
 * Keeps a pendulum going by setting the spin of its rigid body. start() finds the body on the same
 * object and gives it a first spin of velocityThreshold; update() then tops the spin up through
 * that handle, and does nothing when there is no body.
 */
#include "targets/swingscript.hpp"

#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace zorvane {

void swingscript::start() {
    body2d = object().getComponent<zv::Rigidbody2D>();
    if (body2d) body2d->setAngularVelocity(velocityThreshold);
}

void swingscript::update() {
    if (!body2d) return;
    // The z part of the world rotation as a quaternion: the sine of half the tilt.
    const float z = std::sin(zv::wrapAngle(transform().rotation()) * zv::kDeg2Rad * 0.5f);
    const float spin = body2d->angularVelocity();
    // The push needs tilt and spin of the same sign, so it acts as the pendulum moves away from
    // the middle. With rightPushRange 0.3 and threshold 100, a tilt of 20 degrees gives z = 0.17,
    // and a spin of 40 is raised to 100. A tilt or spin of exactly zero gets no push.
    if (z > 0 && z < rightPushRange && spin > 0 && spin < velocityThreshold) {
        body2d->setAngularVelocity(velocityThreshold);
        return;
    }
    if (z > leftPushRange && z < 0 && spin > -velocityThreshold && spin < 0)
        body2d->setAngularVelocity(-velocityThreshold);
}

ZV_COMPONENT(swingscript, f) {
    f.field("leftPushRange", &swingscript::leftPushRange);
    f.field("rightPushRange", &swingscript::rightPushRange);
    f.field("velocityThreshold", &swingscript::velocityThreshold);
}

}  // namespace zorvane

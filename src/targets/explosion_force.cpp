/*
 * Pushes nearby bodies away from a break. doExplosion moves this object and starts a routine,
 * which waits for the physics step, collects the bodies in reach and passes each to
 * AddExplosionForce with the component's own settings.
 */
#include "targets/explosion_force.hpp"

#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace zorvane {

void ExplosionForce::doExplosion(zv::Vec3 position) {
    transform().setLocalPosition(position);
    startRoutine(push());
}

zv::Routine ExplosionForce::push() {
    co_await zv::NextPhysicsStep{};
    // Read where the push object stands now: two breaks in one frame both push from the later one.
    const zv::Vec3 centre = transform().position();
    // Held as handles and tested again before the push. A body found through two colliders is
    // entered, and pushed, twice.
    std::vector<zv::Handle<zv::Rigidbody2D>> bodies;
    for (zv::Collider2D* collider : zv::Physics2D::overlapCircleAll(centre.xy(), radius)) {
        zv::Object& o = collider->object();
        if (o.name() == "hero") continue;
        if (auto* body = o.getComponent<zv::Rigidbody2D>()) bodies.emplace_back(body);
    }
    for (auto& body : bodies)
        if (body) AddExplosionForce(*body, force, centre, radius, upliftModifer);
}

void ExplosionForce::AddExplosionForce(zv::Rigidbody2D& body, float explosionForce,
                                       zv::Vec3 explosionPosition, float explosionRadius,
                                       float upliftModifier) {
    if (!(explosionRadius > 0.0f)) return;  // a push without reach: nothing to wear off against
    const zv::Vec2 at = body.position();
    // Depth counts towards the distance, so a difference in z weakens the push although the force
    // has just x and y.
    const zv::Vec3 d = zv::Vec3(at, body.transform().position().z) - explosionPosition;
    const float distance = d.length();
    // With force 50 and radius 5, a body 2 units away gets 50 × 0.6 = 30. At 6 units, possible
    // when just its collider's edge overlaps, the factor is −0.2 and the force points inwards.
    const float wearOff = 1.0f - distance / explosionRadius;
    // The zero vector at the centre avoids a division by zero.
    const zv::Vec2 direction = distance > 0.0f ? zv::Vec2(d.x / distance, d.y / distance) : zv::Vec2{};
    body.addForce(direction * (explosionForce * wearOff));
    // Independent of distance: force 50, uplift 2 and radius 5 give 50 × 0.6 = 30 upwards.
    if (upliftModifer != 0.0f)
        body.addForce(zv::Vec2(0.0f, 1.0f) * (explosionForce * (1.0f - upliftModifier / explosionRadius)));
}

ZV_COMPONENT(ExplosionForce, f) {
    f.field("force", &ExplosionForce::force);
    f.field("radius", &ExplosionForce::radius);
    f.field("upliftModifer", &ExplosionForce::upliftModifer);
}

}  // namespace zorvane

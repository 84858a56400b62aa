/*
 * Joins the shatter to the level's push, which is optional: without an ExplosionForce the object
 * still breaks, but nothing is pushed.
 */
#include "targets/shatter_push.hpp"

#include "platform/engine/engine.hpp"
#include "targets/explodable.hpp"
#include "targets/explosion_force.hpp"

namespace zorvane {

void explodeAndPush(Explodable& explodable) {
    const zv::Vec3 position = explodable.transform().position();
    explodable.explode();
    if (auto* push = zv::findObjectOfType<ExplosionForce>()) push->doExplosion(position);
}

}  // namespace zorvane

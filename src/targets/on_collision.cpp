/*
 * Logs every contact and reparents the first matching object to this one.
 */
#include "targets/on_collision.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collision_2d.hpp"

namespace zorvane {

void OnCollision::onCollisionEnter2D(const zv::Collision2D& collision) {
    zv::Log::info("COLLISION CO");
    zv::Object& other = collision.gameObject();
    // The flag is bound as a scene field, so a carrier set to false there adopts nothing. The name
    // must match exactly: "bottle1" is ignored.
    if (other.name() == "bottle" && collisionOver) {
        zv::Log::info("COLLISION CO");
        other.transform().setParent(&transform(), true);
        collisionOver = false;
    }
}

ZV_COMPONENT(OnCollision, f) {
    f.field("collisionOver", &OnCollision::collisionOver);
}

}  // namespace zorvane

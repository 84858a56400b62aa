/*
 * Schedules the break half a second after an accepted contact. A subclass picks other partners
 * through breaksOn and extends the break through explodebottle, which the scheduled call reaches
 * virtually.
 */
#include "targets/break_brick.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collision_2d.hpp"
#include "targets/explodable.hpp"
#include "targets/shatter_push.hpp"

namespace zorvane {

void BreakBrick::start() {
    _explodable = object().getComponent<Explodable>();
}

void BreakBrick::onCollisionEnter2D(const zv::Collision2D& collision) {
    if (breaksOn(collision.gameObject()) && _explodable)
        invoke("explodebottle", 0.5f, [this] { explodebottle(); });
}

void BreakBrick::explodebottle() {
    // Tested again because the shatter component may have gone since the hit.
    if (_explodable) explodeAndPush(*_explodable);
}

bool BreakBrick::breaksOn(const zv::Object& other) const {
    return other.compareTag("Bird");
}

ZV_COMPONENT(BreakBrick, f) {
    (void)f;
}

}  // namespace zorvane

#include "targets/box_destroy.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collision_2d.hpp"
#include "targets/block_removal.hpp"

namespace zorvane {

void BoxDestroy::onCollisionEnter2D(const zv::Collision2D& collision) {
    // Every floor contact schedules its own removal; the first to run takes the rest with it.
    if (collision.gameObject().compareTag("ground")) invoke("destritBox", 2.0f, [this] { destritBox(); });
}

void BoxDestroy::destritBox() {
    removeBlockWhole(object());
}

ZV_COMPONENT(BoxDestroy, f) {
    (void)f;
}

}  // namespace zorvane

/*
 * Changes which tag breaks the block and adds the shatter component to the shared clearing list.
 */
#include "targets/brick_break.hpp"

#include "core/global.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

void BrickBreak::explodebottle() {
    if (!_explodable) return;
    BreakBrick::explodebottle();
    // When this component is destroyed, Explodable::onDestroy makes the entry name the keeper.
    Global::brokenBotList.push_back(_explodable);
}

bool BrickBreak::breaksOn(const zv::Object& other) const {
    return other.compareTag("Brick");
}

ZV_COMPONENT(BrickBreak, f) {
    (void)f;
}

}  // namespace zorvane

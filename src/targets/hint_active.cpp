/*
 * Polls the three bottle handles every frame and reveals the line on the first frame when none
 * holds an object.
 */
#include "targets/hint_active.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

void HintActive::update() {
    if (bottle1 || bottle2 || bottle3 || !firstTime) return;
    if (hintLine) hintLine->setActive(true);
    // Cleared even when `hintLine` is empty, so a line assigned later stays hidden.
    firstTime = false;
}

ZV_COMPONENT(HintActive, f) {
    f.field("hintLine", &HintActive::hintLine);
    f.field("bottle1", &HintActive::bottle1);
    f.field("bottle2", &HintActive::bottle2);
    f.field("bottle3", &HintActive::bottle3);
}

}  // namespace zorvane

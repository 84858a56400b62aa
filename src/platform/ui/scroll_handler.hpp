#pragma once
// The mouse wheel: each frame it turns, the topmost raycast target under the pointer is found and,
// from its object upwards, each enabled component implementing this is offered the turn until one
// takes it (a list inside a paged view scrolls the list; elsewhere the pages turn).

#include "platform/ui/pointer_event.hpp"

namespace zv {

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    /// `notches`: x to the right, y away from the player. Returns true when it took the turn.
    virtual bool onScroll(const PointerEvent& e, Vec2 notches) = 0;
};

}  // namespace zv

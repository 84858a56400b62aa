#pragma once
// Press, release and click of the pointer. A component implements this beside zv::Component; the
// press goes to the nearest object, from the one hit upwards, with a component that implements it,
// and to every such component on that object.

#include "platform/ui/pointer_event.hpp"

namespace zv {

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}  ///< pressed on this object
    virtual void onPointerUp(const PointerEvent&) {}    ///< the press ended (wherever the pointer is)
    /// Released over the object that was pressed without dragging beyond the threshold.
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace zv

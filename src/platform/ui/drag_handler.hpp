#pragma once
// Dragging: once a press has moved beyond the event system's drag threshold, the nearest object from
// the one pressed upwards with a component implementing this gets begin, then a drag on every move,
// then end on release. A press that became a drag gives no click.

#include "platform/ui/pointer_event.hpp"

namespace zv {

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent&) {}  ///< the press moved beyond the threshold
    virtual void onDrag(const PointerEvent&) {}       ///< the pointer moved while dragging
    virtual void onEndDrag(const PointerEvent&) {}    ///< the press ended
};

}  // namespace zv

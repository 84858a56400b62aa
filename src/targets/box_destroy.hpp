#pragma once
// A box that disappears two seconds after it reaches the floor (an object tagged "ground").

#include "platform/engine/component.hpp"

namespace zorvane {

class BoxDestroy : public zv::Component {
  public:
    void onCollisionEnter2D(const zv::Collision2D& collision) override;
    /// Removes the box.
    void destritBox();
};

}  // namespace zorvane

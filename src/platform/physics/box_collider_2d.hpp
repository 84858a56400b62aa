#pragma once
// A box collider: `size` (width, height) in local units around `offset`.

#include "platform/physics/collider_2d.hpp"

namespace zv {

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}
    Vec2 size() const { return size_; }  ///< local width and height
    void setSize(Vec2 size);             ///< resizes (takes effect before the next step or query)

  private:
    friend struct ColliderFields;
    Vec2 size_{1, 1};
};

}  // namespace zv

#pragma once
// A circle collider: `radius` in local units, scaled by the larger of the world scale's x and y.
// A radius of 0 (a ball being pulled) leaves the collider without a shape until it grows again.

#include "platform/physics/collider_2d.hpp"

namespace zv {

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}
    float radius() const { return radius_; }  ///< local radius
    void setRadius(float radius);             ///< resizes (takes effect before the next step or query)

  private:
    friend struct ColliderFields;
    float radius_ = 0.5f;
};

}  // namespace zv

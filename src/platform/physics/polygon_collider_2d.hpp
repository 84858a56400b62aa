#pragma once
// A polygon collider: `points`, any simple outline in local units (either winding), cut into
// convex pieces for Box2D. An outline of fewer than three usable points has no shape.

#include <vector>

#include "platform/physics/collider_2d.hpp"

namespace zv {

class PolygonCollider2D final : public Collider2D {
  public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }  ///< the outline, local units
    void setPoints(std::vector<Vec2> points);                    ///< replaces the outline

  private:
    friend struct ColliderFields;
    std::vector<Vec2> points_;
};

}  // namespace zv

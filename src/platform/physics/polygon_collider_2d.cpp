/*
 * Binds the outline to the scene field "points"; setPoints stores a replacement before calling
 * shapeChanged(), so the new outline is already in place.
 */
#include "platform/physics/polygon_collider_2d.hpp"

#include "platform/physics/collider_fields.hpp"

namespace zv {

void ColliderFields::describe(Fields<PolygonCollider2D>& f) {
    bindCommon(f);
    bindShape(f, "points", &PolygonCollider2D::points_);
}

ZV_COMPONENT(PolygonCollider2D, f) {
    ColliderFields::describe(f);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

}  // namespace zv

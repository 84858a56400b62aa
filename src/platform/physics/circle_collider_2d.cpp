/*
 * Exposes the circle's radius as a component field and reports a changed radius through the shared
 * collider code.
 */
#include "platform/physics/circle_collider_2d.hpp"

#include "platform/physics/collider_fields.hpp"

namespace zv {

void ColliderFields::describe(Fields<CircleCollider2D>& f) {
    bindCommon(f);
    bindShape(f, "radius", &CircleCollider2D::radius_);
}

ZV_COMPONENT(CircleCollider2D, f) {
    ColliderFields::describe(f);
}

void CircleCollider2D::setRadius(float radius) {
    // An equal radius stops here and leaves the shape unmarked; a different one, 0 included, goes
    // through.
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

}  // namespace zv

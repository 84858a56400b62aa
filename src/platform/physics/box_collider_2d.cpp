/*
 * Exposes the box's size as a component field and reports a changed size through the shared
 * collider code.
 */
#include "platform/physics/box_collider_2d.hpp"

#include "platform/physics/collider_fields.hpp"

namespace zv {

void ColliderFields::describe(Fields<BoxCollider2D>& f) {
    bindCommon(f);
    bindShape(f, "size", &BoxCollider2D::size_);
}

ZV_COMPONENT(BoxCollider2D, f) {
    ColliderFields::describe(f);
}

void BoxCollider2D::setSize(Vec2 size) {
    if (size_ == size) return;
    size_ = size;
    // Comes after the assignment, so whoever is told already sees the new size.
    shapeChanged();
}

}  // namespace zv

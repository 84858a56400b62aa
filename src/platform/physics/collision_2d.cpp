/*
 * Finds the other side's object through its collider, which must be non-null.
 */
#include "platform/physics/collision_2d.hpp"

#include "platform/physics/collider_2d.hpp"

namespace zv {

Object& Collision2D::gameObject() const {
    return collider->object();
}

}  // namespace zv

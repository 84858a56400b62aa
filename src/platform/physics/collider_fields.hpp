/*
 * Ties scene-file field names to collider members. bindCommon routes the shared settings through
 * the collider's def struct, while bindShape reads straight into a shape member and marks the
 * collider for rebuilding.
 */
#pragma once
// Scene-file fields shared by every collider type (physics module only).

#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/field_readers.hpp"
#include "platform/physics/polygon_collider_2d.hpp"

namespace zv {

struct ColliderFields {
    static void describe(Fields<CircleCollider2D>& f);
    static void describe(Fields<BoxCollider2D>& f);
    static void describe(Fields<PolygonCollider2D>& f);

    template <class T>
    static void bindCommon(Fields<T>& f) {
        // The plus sign turns the captureless lambda into the plain function pointer bindDefField
        // takes. It can reach the protected def_ because Collider2D befriends this struct.
        auto* def = +[](T& c) -> ColliderDef2D& { return c.def_; };
        physics_detail::bindDefField(f, "offset", def, &ColliderDef2D::offset);
        physics_detail::bindDefField(f, "isTrigger", def, &ColliderDef2D::isTrigger);
        physics_detail::bindDefField(f, "friction", def, &ColliderDef2D::friction);
        physics_detail::bindDefField(f, "bounciness", def, &ColliderDef2D::bounciness);
        physics_detail::bindDefField(f, "density", def, &ColliderDef2D::density);
    }
    template <class T, class M>
    static void bindShape(Fields<T>& f, const std::string& name, M T::*member) {
        f.custom(name, [member](T& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(j, c.*member, ctx);
            // The world's flush rebuilds only colliders that have this flag set.
            c.dirty_ = true;
        });
    }
};

}  // namespace zv

#pragma once
// Position, rotation about the view axis and scale of an object, local to its parent; world values
// are derived through the parents. The transform also holds the object tree (parent and children).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace zv {

class Object;

/// A 2-D affine map: world = M · local.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // | a c tx | / | b d ty |
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
};

class Transform {
public:
    explicit Transform(Object& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *object_; }  ///< the object this transform belongs to

    // Tree
    Transform* parent() const { return parent_; }  ///< null for a root object
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int index) const { return *children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a path of names ("Panel/Stars/star1"); null when there is none.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;                 ///< position among the parent's children (or roots)
    void setSiblingIndex(int index);          ///< moves among the siblings (clamped)
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Transform& ancestor) const;  ///< true for the ancestor itself too

    // Local values
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }  ///< degrees, counter-clockwise
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    // World values
    Vec3 position() const;                ///< world position (z: sum of the local z values)
    void setPosition(Vec3 p);
    float rotation() const;               ///< world rotation in degrees
    void setRotation(float degrees);
    Vec3 lossyScale() const;              ///< world scale, the product of the local scales
    Affine2 localToWorld() const;         ///< the map from this object's space to world space
    Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
    Vec2 right() const;                   ///< the object's x axis in world space (unit)
    Vec2 up() const;                      ///< the object's y axis in world space (unit)
    void translate(Vec3 delta) { setPosition(position() + delta); }  ///< moves in world space
    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

    /// Increases whenever this transform or one of its ancestors changes; lets systems notice moves.
    std::uint64_t changeStamp() const;

private:
    friend class Object;
    friend class Engine;
    void detachFromParent();
    void touch();

    Object* object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
};

}  // namespace zv

#pragma once
// The base of the 2-D colliders. A collider uses the Rigidbody2D on its own object or the nearest
// one above it; with none it is static and follows its transform. Sizes are in the object's local
// space, scaled by its world scale. A collider collides only while it is enabled on an active
// object; a collider whose size is zero (a circle of radius 0) has no shape: it collides with
// nothing and no query finds it.

#include <cstdint>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/transform.hpp"

class b2Body;
class b2Fixture;

namespace zv {

class Rigidbody2D;

/// Surface settings shared by every collider; scene files fill them by the field names below.
struct ColliderDef2D {
    Vec2 offset{};           ///< "offset": centre of the shape in the object's local space
    bool isTrigger = false;  ///< "isTrigger": a trigger area reports entries and blocks nothing
    float friction = 0.4f;   ///< "friction": Coulomb friction, usually 0 … 1
    float bounciness = 0;    ///< "bounciness": restitution, 0 (no bounce) … 1 (elastic)
    float density = 1;       ///< "density": kg per square unit (used with Rigidbody2D::useAutoMass)
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return def_.isTrigger; }     ///< a trigger area?
    void setTrigger(bool trigger);                        ///< makes it a trigger area or a solid
    float friction() const { return def_.friction; }      ///< friction coefficient
    void setFriction(float friction);                     ///< sets the friction
    float bounciness() const { return def_.bounciness; }  ///< restitution
    void setBounciness(float bounciness);                 ///< sets the restitution
    float density() const { return def_.density; }        ///< kg per square unit
    void setDensity(float density);                       ///< sets the density
    Vec2 offset() const { return def_.offset; }           ///< local centre offset
    void setOffset(Vec2 offset);                          ///< moves the shape in local space
    const ColliderDef2D& def() const { return def_; }     ///< the surface settings

    /// The body this collider moves with (its own object's or the nearest above), or null when static.
    Rigidbody2D* attachedRigidbody() const;
    /// True when the world point lies inside the collider's current shape.
    bool overlapPoint(Vec2 point) const;
    /// True while the collider has a shape in the world (enabled, active, non-zero size).
    bool hasShape() const { return !fixtures_.empty(); }

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider2D() = default;
    /// Marks the shape for rebuilding before the next step or query (after a size change).
    void shapeChanged();
    ColliderDef2D def_;

  private:
    friend class PhysicsWorld;
    friend struct ColliderFields;
    std::vector<b2Fixture*> fixtures_;
    b2Body* owner_ = nullptr;           // the body the fixtures are on
    b2Body* staticBody_ = nullptr;      // own static body when no Rigidbody2D is above
    Rigidbody2D* rigidbody_ = nullptr;  // the body it was attached to when built
    std::uint64_t stamp_ = 0;           // transform stamp the shape was built at
    Affine2 rel_{};                     // collider space → body space when built
    bool dirty_ = true;
    bool registered_ = false;
};

}  // namespace zv

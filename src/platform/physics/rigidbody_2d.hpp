#pragma once
// A 2-D rigid body. Colliders on its object and on the objects below it (down to the next body)
// move with it. The body lives while its component is enabled on an active object; a dynamic body
// writes its pose back to the transform after each physics step, a kinematic one follows its
// transform, and moving the transform of a dynamic one teleports it (keeping its velocity).

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

class b2Body;

namespace zv {

/// How a body moves. Scene files give it as 0/1/2 or "Dynamic"/"Kinematic"/"Static".
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// How addForce / addTorque apply their amount.
enum class ForceMode2D {
    Force,    ///< a continuous force (N, N·m) acting during the next physics step only
    Impulse,  ///< an instant change of momentum (N·s, N·m·s)
};

/// The settings a body is created from; scene files fill it by the field names below.
struct BodyDef2D {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  ///< "bodyType" (or "isKinematic": true)
    Vec2 velocity{};                                      ///< "velocity": initial linear velocity, units/s
    float angularVelocity = 0;    ///< "angularVelocity": initial spin, degrees/s, counter-clockwise
    float gravityScale = 1;       ///< "gravityScale": multiplies the world's gravity
    float mass = 1;               ///< "mass": kg; ignored with useAutoMass
    bool useAutoMass = false;     ///< "useAutoMass": mass from the colliders' density × area
    float linearDrag = 0;         ///< "linearDrag": linear damping, 1/s
    float angularDrag = 0.05f;    ///< "angularDrag": angular damping, 1/s
    bool freezeRotation = false;  ///< "freezeRotation": the body never turns
    bool simulated = true;        ///< "simulated": false takes the body out of the world
    bool bullet = false;          ///< "bullet": continuous collision against dynamic bodies too (fast balls)
};

class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(const BodyDef2D& def) : def_(def) {}
    ~Rigidbody2D() override;

    // Body type
    RigidbodyType2D bodyType() const { return def_.bodyType; }  ///< dynamic, kinematic or static
    void setBodyType(RigidbodyType2D type);                     ///< switches at once, keeping the pose
    bool isKinematic() const { return def_.bodyType == RigidbodyType2D::Kinematic; }  ///< kinematic?
    void setKinematic(bool kinematic);  ///< kinematic, or back to dynamic

    // Motion
    Vec2 velocity() const;                            ///< linear velocity, units/s
    void setVelocity(Vec2 velocity);                  ///< sets the linear velocity (wakes the body)
    float angularVelocity() const;                    ///< degrees/s, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);  ///< sets the spin (wakes the body)
    Vec2 position() const;   ///< the body's world position (the transform's when it has no body yet)
    float rotation() const;  ///< the body's world rotation in degrees
    void movePosition(
        Vec2 position);  ///< moves there during the next step (kinematic: carrying what rests on it)
    void moveRotation(float degrees);  ///< turns there during the next step

    // Forces, applied at the centre of mass
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);  ///< pushes the body
    void addTorque(float torque,
                   ForceMode2D mode = ForceMode2D::Force);  ///< turns the body, counter-clockwise positive

    // Settings
    float gravityScale() const { return def_.gravityScale; }  ///< gravity multiplier
    void setGravityScale(float scale);                        ///< sets the gravity multiplier
    float mass() const;                                       ///< kg (from density when useAutoMass)
    void setMass(float mass);                                 ///< sets the mass, kg (turns useAutoMass off)
    bool useAutoMass() const { return def_.useAutoMass; }     ///< mass from density?
    void setUseAutoMass(bool autoMass);                       ///< mass from the colliders' density
    float linearDrag() const { return def_.linearDrag; }      ///< linear damping, 1/s
    void setLinearDrag(float drag);                           ///< sets the linear damping
    float angularDrag() const { return def_.angularDrag; }    ///< angular damping, 1/s
    void setAngularDrag(float drag);                          ///< sets the angular damping
    bool freezeRotation() const { return def_.freezeRotation; }  ///< rotation locked?
    void setFreezeRotation(bool freeze);                         ///< locks or frees the rotation
    bool simulated() const { return def_.simulated; }            ///< part of the world?
    void setSimulated(bool simulated);  ///< takes the body (and its colliders) out of the world or back
    bool isBullet() const { return def_.bullet; }  ///< continuous collision on?
    void setBullet(bool bullet);                   ///< continuous collision against dynamic bodies too

    // Sleep
    void sleep();             ///< puts the body to sleep until something wakes it
    void wakeUp();            ///< wakes the body
    bool isSleeping() const;  ///< true while asleep (or while it has no body)

    /// The settings as they stand (velocity and spin as last set, not as simulated).
    const BodyDef2D& def() const { return def_; }
    /// Box2D's body while it exists (physics module only).
    b2Body* body() const { return body_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;
    friend struct RigidbodyFields;
    BodyDef2D def_;
    b2Body* body_ = nullptr;
    std::uint64_t stamp_ = 0;  // transform change stamp the body last agreed with
    Vec3 scale_{1, 1, 1};      // world scale the colliders were built at
    bool hasMoveTarget_ = false;
    Vec2 movePosition_{};
    bool hasMoveRotation_ = false;
    float moveRotation_ = 0;
};

}  // namespace zv

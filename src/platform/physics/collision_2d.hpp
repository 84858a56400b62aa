#pragma once
// What a contact-begin event tells the components of each side. Pointers stay valid during the
// callback only; keep handles to hold on to anything.

#include "platform/engine/math.hpp"

namespace zv {

class Collider2D;
class Rigidbody2D;
class Object;

/// One point where the two shapes touch, in world space.
struct ContactPoint2D {
    Vec2 point{};   ///< where they touch
    Vec2 normal{};  ///< unit normal pointing from our collider towards the other one
};

/// A contact that began during the last physics step, as seen from one side ("ours").
struct Collision2D {
    Collider2D* collider = nullptr;         ///< the other collider
    Collider2D* otherCollider = nullptr;    ///< our collider
    Rigidbody2D* rigidbody = nullptr;       ///< the other collider's body, or null when it is static
    Rigidbody2D* otherRigidbody = nullptr;  ///< our body, or null
    Vec2 velocity{};          ///< our body's velocity when the contact began (before the solver), units/s
    Vec2 otherVelocity{};     ///< the other body's velocity when the contact began, units/s
    Vec2 relativeVelocity{};  ///< velocity − otherVelocity: how fast we closed in on the other
    ContactPoint2D contacts[2]{};  ///< the touching points (contactCount of them)
    int contactCount = 0;

    /// The other collider's object.
    Object& gameObject() const;
};

}  // namespace zv

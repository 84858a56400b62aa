#pragma once
// The engine's physics system: one Box2D world, created on first use through
// Engine::system<PhysicsWorld>(). Each physics step it
//   1 builds the shapes of colliders that were enabled or resized and re-attaches colliders whose
//     body changed,
//   2 moves bodies whose transform changed outside physics (dynamic and static: teleported, keeping
//     velocity; kinematic: given the velocity that takes it there within the step),
//   3 steps Box2D (8 velocity and 3 position iterations),
//   4 writes the pose of awake dynamic and kinematic bodies back to their transforms,
//   5 delivers the contact-begin and trigger-enter events collected during the step.
// No Box2D entity is created or destroyed while Box2D runs a callback.

#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/physics/physics_2d.hpp"

namespace zv {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current engine's world, created on first use.
    static PhysicsWorld& get();
    /// The current engine's world if it exists (none during teardown or without an engine).
    static PhysicsWorld* find();

    void physicsStep(float dt) override;  ///< one step of `dt` seconds
    void objectDestroyed(Object& o) override;
    void sceneWillUnload() override;

    /// Brings shapes and bodies up to date without stepping (queries call it).
    void sync();

    Vec2 gravity() const;                             ///< units/s²
    void setGravity(Vec2 gravity);                    ///< sets the gravity
    void setIgnoreLayers(int a, int b, bool ignore);  ///< the layer collision matrix
    bool ignoresLayers(int a, int b) const;           ///< true when the layers pass through each other

    Collider2D* overlapPoint(Vec2 point, unsigned layerMask);
    void overlapCircle(Vec2 center, float radius, unsigned layerMask, std::vector<Collider2D*>& out,
                       bool firstOnly);
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask);

    int bodyCount() const;  ///< Box2D bodies in the world (static collider bodies included)

    /// While on, the wall time spent inside Box2D's own step is summed over every world of this
    /// process (off by default: benches use it to tell Box2D's share of an attempt from ours).
    static void countStepTime(bool on);
    static double stepSeconds();  ///< the sum since counting was last switched on

    // Called by the components.
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void bodyChanged(Rigidbody2D& body);  ///< type, mass or simulation settings changed
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void colliderChanged(Collider2D& collider);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv

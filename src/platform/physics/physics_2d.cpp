/*
 * Forwards static calls to the current engine's PhysicsWorld. Gravity and ignored layers are read
 * through find(), so they have an answer even without a world; the setters and the shape queries
 * go through get().
 */
#include "platform/physics/physics_2d.hpp"

#include "platform/physics/physics_world.hpp"

namespace zv {

namespace {
// Equals the gravity a new PhysicsWorld starts with, so gravity() reads the same before one
// exists.
constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
}

Vec2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::find();
    return w ? w->gravity() : kDefaultGravity;
}

void Physics2D::setGravity(Vec2 gravity) {
    PhysicsWorld::get().setGravity(gravity);
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::get().setIgnoreLayers(a, b, ignore);
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::find();
    return w && w->ignoresLayers(a, b);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, unsigned layerMask) {
    return PhysicsWorld::get().overlapPoint(point, layerMask);
}

Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, unsigned layerMask) {
    std::vector<Collider2D*> out;
    // The final true ends the query at the first overlap, so out holds one collider at most.
    PhysicsWorld::get().overlapCircle(center, radius, layerMask, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, unsigned layerMask) {
    std::vector<Collider2D*> out;
    PhysicsWorld::get().overlapCircle(center, radius, layerMask, out, false);
    return out;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    return PhysicsWorld::get().raycast(origin, direction, distance, layerMask);
}

}  // namespace zv

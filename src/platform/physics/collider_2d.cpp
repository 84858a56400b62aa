/*
 * Holds a collider's settings and keeps the physics world informed of them. Enabling and disabling
 * add and remove the collider; trigger, density and offset changes go through shapeChanged, which
 * marks it dirty and notifies the world if it is registered. Friction and bounciness are written
 * straight to the existing fixtures instead.
 */
#include "platform/physics/collider_2d.hpp"

#include <box2d/box2d.h>

#include "platform/engine/object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace zv {

Collider2D::~Collider2D() {
    // Covers a collider destroyed while still registered, so the world is not left with a dangling
    // reference.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->removeCollider(*this);
}

void Collider2D::onEnable() {
    PhysicsWorld::get().addCollider(*this);
}

void Collider2D::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->removeCollider(*this);
}

void Collider2D::shapeChanged() {
    dirty_ = true;
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->colliderChanged(*this);
}

void Collider2D::setTrigger(bool trigger) {
    if (def_.isTrigger == trigger) return;
    def_.isTrigger = trigger;
    shapeChanged();  // contacts start over: a solid turned trigger reports its overlaps as entries
}

void Collider2D::setFriction(float friction) {
    def_.friction = friction;
    // Box2D mixes friction when a contact begins, so contacts that already exist keep their old
    // value.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    def_.bounciness = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::setDensity(float density) {
    if (def_.density == density) return;
    def_.density = density;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    if (def_.offset == offset) return;
    def_.offset = offset;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::overlapPoint(Vec2 point) const {
    // Must come before the loop, as pending changes may still have to reach the fixtures.
    if (PhysicsWorld* w = PhysicsWorld::find()) w->sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

}  // namespace zv

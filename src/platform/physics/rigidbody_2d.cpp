/*
 * Keeps a body's settings in def_ and passes them on to the Box2D body while one exists. Scene
 * fields and the settings' setters write def_ first, so a setting made without a body is not lost.
 * Velocity, drag, gravity scale and bullet changes then go straight to body_, while type, mass,
 * rotation lock and simulation changes go through PhysicsWorld::bodyChanged. The getters for
 * motion read the live body when there is one, and otherwise fall back on def_ or the transform.
 * Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/rigidbody_2d.hpp"

#include <box2d/box2d.h>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/field_readers.hpp"
#include "platform/physics/physics_world.hpp"

namespace zv {

struct RigidbodyFields {
    static BodyDef2D& def(Rigidbody2D& b) { return b.def_; }
};

ZV_COMPONENT(Rigidbody2D, f) {
    using physics_detail::bindDefField;
    auto* def = &RigidbodyFields::def;
    f.custom("bodyType", [](Rigidbody2D& b, const Json& j, LoadContext& ctx) {
        BodyDef2D& d = RigidbodyFields::def(b);
        // The number is compared as 64 bits before it is narrowed, so 4294967297 is refused
        // instead of wrapping round to 1 and passing for Kinematic.
        if (j.is_number_integer() && j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() <= 2) {
            d.bodyType = static_cast<RigidbodyType2D>(j.get<int>());
        } else if (j == "Dynamic") {
            d.bodyType = RigidbodyType2D::Dynamic;
        } else if (j == "Kinematic") {
            d.bodyType = RigidbodyType2D::Kinematic;
        } else if (j == "Static") {
            d.bodyType = RigidbodyType2D::Static;
        } else {
            ctx.fail("expected 0, 1, 2, \"Dynamic\", \"Kinematic\" or \"Static\", found " + excerpt(j));
        }
    });
    f.custom("isKinematic", [](Rigidbody2D& b, const Json& j, LoadContext& ctx) {
        bool k = false;
        FieldCodec<bool>::read(j, k, ctx);
        BodyDef2D& d = RigidbodyFields::def(b);
        // False only undoes Kinematic: a Static body stays Static, and a Dynamic one is left as it
        // is.
        if (k)
            d.bodyType = RigidbodyType2D::Kinematic;
        else if (d.bodyType == RigidbodyType2D::Kinematic)
            d.bodyType = RigidbodyType2D::Dynamic;
    });
    bindDefField(f, "velocity", def, &BodyDef2D::velocity);
    bindDefField(f, "angularVelocity", def, &BodyDef2D::angularVelocity);
    bindDefField(f, "gravityScale", def, &BodyDef2D::gravityScale);
    bindDefField(f, "mass", def, &BodyDef2D::mass);
    bindDefField(f, "useAutoMass", def, &BodyDef2D::useAutoMass);
    bindDefField(f, "linearDrag", def, &BodyDef2D::linearDrag);
    bindDefField(f, "angularDrag", def, &BodyDef2D::angularDrag);
    bindDefField(f, "freezeRotation", def, &BodyDef2D::freezeRotation);
    bindDefField(f, "simulated", def, &BodyDef2D::simulated);
    bindDefField(f, "bullet", def, &BodyDef2D::bullet);
}

namespace {
b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // find() is used instead of get() so that teardown does not create a new world just to remove
    // a body from it.
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::find()) w->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    PhysicsWorld::get().addBody(*this);
}
void Rigidbody2D::onDisable() {
    // Disabling only reports a change and leaves the rest to the world; onDestroy is what asks for
    // the body's removal.
    if (PhysicsWorld* w = PhysicsWorld::find()) w->bodyChanged(*this);
}
void Rigidbody2D::onDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::find()) w->removeBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (def_.bodyType == type) return;
    def_.bodyType = type;
    // Without a body there is nothing to update, since the new type is already in def_.
    if (PhysicsWorld* w = body_ ? PhysicsWorld::find() : nullptr) w->bodyChanged(*this);
}

void Rigidbody2D::setKinematic(bool kinematic) {
    if (kinematic)
        setBodyType(RigidbodyType2D::Kinematic);
    else if (def_.bodyType == RigidbodyType2D::Kinematic)
        setBodyType(RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : def_.velocity;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    def_.velocity = velocity;
    if (body_) {
        body_->SetLinearVelocity(toB2(velocity));
        if (velocity.sqrLength() > 0) body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : def_.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        if (degreesPerSecond != 0) body_->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : object().transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : object().transform().rotation();
}

// Only records the target; the body does not move inside this call. A second call before the
// target is used replaces the first, and position and rotation have separate flags so that either
// can be set alone.
void Rigidbody2D::movePosition(Vec2 position) {
    hasMoveTarget_ = true;
    movePosition_ = position;
}

void Rigidbody2D::moveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    // Without an enabled body the push is dropped, not kept for later, and the same holds for
    // addTorque.
    if (!body_ || !body_->IsEnabled()) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || !body_->IsEnabled()) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::setGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) {
        // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay
        // where it rests. The comparison comes before the new value is set, because afterwards the
        // two would be equal.
        if (body_->GetGravityScale() != scale) body_->SetAwake(true);
        body_->SetGravityScale(scale);
    }
}

float Rigidbody2D::mass() const {
    // Box2D reports a mass of 0 for static and kinematic bodies, so those answer with the
    // configured mass.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return def_.mass;
}

void Rigidbody2D::setMass(float mass) {
    def_.mass = mass;
    // An explicit mass would be ignored while useAutoMass is on.
    def_.useAutoMass = false;
    if (PhysicsWorld* w = body_ ? PhysicsWorld::find() : nullptr) w->bodyChanged(*this);
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    def_.useAutoMass = autoMass;
    if (PhysicsWorld* w = body_ ? PhysicsWorld::find() : nullptr) w->bodyChanged(*this);
}

void Rigidbody2D::setLinearDrag(float drag) {
    def_.linearDrag = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    def_.angularDrag = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    def_.freezeRotation = freeze;
    if (PhysicsWorld* w = body_ ? PhysicsWorld::find() : nullptr) w->bodyChanged(*this);
}

void Rigidbody2D::setSimulated(bool simulated) {
    def_.simulated = simulated;
    if (PhysicsWorld* w = body_ ? PhysicsWorld::find() : nullptr) w->bodyChanged(*this);
}

void Rigidbody2D::setBullet(bool bullet) {
    def_.bullet = bullet;
    if (body_) body_->SetBullet(bullet);
}

void Rigidbody2D::sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::isSleeping() const {
    return !body_ || !body_->IsAwake();
}

}  // namespace zv

/*
 * Runs the Box2D world behind the physics components. Changes to bodies and colliders mostly just
 * set dirty flags, which flush() turns into fixtures and masses before a step or a shape query. A
 * step flushes, carries outside transform changes into Box2D, advances the world, writes the
 * results back to the transforms and then hands out the contacts recorded on the way. Change
 * stamps tell a transform moved by other code from one moved by the step itself. Components and
 * Box2D objects hold plain pointers to each other, so whichever goes first has to clear the
 * other's.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <typeinfo>

#include <box2d/box2d.h>

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/geometry/decomposition.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace zv {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kLayerCount = 32;
constexpr float kMinRadius = 1e-4f;  // below this a circle has no shape

// Shared by all worlds: the step timer is switched and read through static functions.
bool g_countStepTime = false;
double g_stepSeconds = 0;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Relies on addFixture, which stores the collider's address in the user data of each fixture it
// makes.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The range check comes before the shift, because shifting a 32-bit value by a negative count or
// by 32 and more is undefined. A layer outside 0 … 31 matches no mask.
bool layerInMask(const Collider2D& c, unsigned mask) {
    int layer = c.object().layer();
    return layer >= 0 && layer < kLayerCount && (mask & (1u << layer));
}

// The rigid pose (position, rotation; no scale) of a transform as an affine map and its inverse.
Affine2 poseInverse(const Transform& t) {
    Vec2 p = t.position().xy();
    float r = t.rotation() * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    Affine2 pose{c, s, -s, c, p.x, p.y};
    return pose.inverse();
}

// Absolute tolerance for each entry. It absorbs the rounding that comes from recomputing a
// relative pose after the body has moved, so an unchanged child collider is not rebuilt.
bool nearlyEqual(const Affine2& a, const Affine2& b) {
    constexpr float e = 1e-5f;
    return std::abs(a.a - b.a) < e && std::abs(a.b - b.b) < e && std::abs(a.c - b.c) < e &&
           std::abs(a.d - b.d) < e && std::abs(a.tx - b.tx) < e && std::abs(a.ty - b.ty) < e;
}

// Runs one component callback and logs a std::exception it throws, so that the remaining receivers
// and events are still served.
template <class Fn>
void guardedCall(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("exception in ") + (c.typeName().empty() ? "component" : c.typeName()) + "." +
                   hook + " on '" + c.object().path() + "': " + e.what());
    }
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    // A contact kept until the step is over. It holds handles, not pointers, because a callback
    // for an earlier event may destroy either collider. For a trigger the points stay empty.
    struct Event {
        Handle<Collider2D> a, b;
        Vec2 velocityA, velocityB;
        ContactPoint2D points[2];
        int pointCount = 0;
        bool trigger = false;
    };
    // A body pushed to its target by a temporary velocity during one step, with the velocity it
    // gets back afterwards.
    struct Driven {
        Rigidbody2D* body;
        b2Vec2 velocity;  // what to restore after the step
        float angularVelocity;
    };

    // Box2D keeps its own history (the broad phase's free nodes, the order of its lists), which
    // decides the order contacts are solved in: a world left empty by a scene change is replaced by
    // a new one before the next scene's first body, so a level plays the same whatever came before.
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    bool used = false;                   // a body was made in this world
    std::vector<Rigidbody2D*> bodies;    // every component with a Box2D body
    std::vector<Collider2D*> colliders;  // every registered collider
    std::vector<Collider2D*> loose;      // colliders not on their body's own object (static or on a child)
    // Bodies whose mass the next flush works out again, each listed once. removeBody takes a body
    // off the list, so no entry outlives its Box2D body.
    std::vector<Rigidbody2D*> massDirty;
    bool shapesDirty = false;  // some collider must be (re)built
    bool attachDirty = false;  // bodies came or went: colliders may belong elsewhere
    bool looseDirty = true;
    // Bit y of ignore[x] is set while layers x and y pass through each other. setIgnoreLayers
    // keeps both directions equal, so testing one is enough.
    std::uint32_t ignore[kLayerCount] = {};
    // Box2D fills events during the step; delivering is the batch being handed out to components.
    std::vector<Event> events, delivering;
    std::vector<Driven> driven;
    std::vector<Handle<Component>> receivers;
    // Reused for the outline of a box or polygon during build. addPolygon may reverse it in place,
    // so its contents mean nothing afterwards.
    Polygon scratch;

    Impl() {
        world->SetContactListener(this);
        world->SetContactFilter(this);
        events.reserve(64);
        delivering.reserve(64);
        receivers.reserve(16);
    }

    // Box2D callbacks: record only, never change the world here.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        if (!b2ContactFilter::ShouldCollide(fa, fb)) return false;
        int la = colliderOf(fa)->object().layer(), lb = colliderOf(fb)->object().layer();
        if (la < 0 || la >= kLayerCount || lb < 0 || lb >= kLayerCount) return true;
        return !(ignore[la] & (1u << lb));
    }

    // Records one event for each pair of fixtures that starts touching, so a collider split into
    // several convex pieces can report the same partner more than once.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Event e;
        e.a = Handle<Collider2D>(colliderOf(fa));
        e.b = Handle<Collider2D>(colliderOf(fb));
        e.velocityA = fromB2(fa->GetBody()->GetLinearVelocity());
        e.velocityB = fromB2(fb->GetBody()->GetLinearVelocity());
        e.trigger = fa->IsSensor() || fb->IsSensor();
        // Box2D computes no manifold for sensors, so only solid contacts have points and a normal.
        // That normal points from A to B; deliverCollision flips it for side B.
        if (!e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < e.pointCount; ++i) e.points[i] = {fromB2(wm.points[i]), fromB2(wm.normal)};
        }
        events.push_back(std::move(e));
    }

    // Bodies and shapes

    void applyBodySettings(Rigidbody2D& rb) {
        b2Body* b = rb.body_;
        const BodyDef2D& d = rb.def_;
        if (b->GetType() != toB2(d.bodyType)) b->SetType(toB2(d.bodyType));
        b->SetGravityScale(d.gravityScale);
        b->SetLinearDamping(d.linearDrag);
        b->SetAngularDamping(d.angularDrag);
        b->SetBullet(d.bullet);
        // SetFixedRotation also clears the angular velocity and recomputes the mass, so it is
        // called on a real change only.
        if (b->IsFixedRotation() != d.freezeRotation) b->SetFixedRotation(d.freezeRotation);
        bool enabled = d.simulated && rb.isActiveAndEnabled() && !rb.object().isDestroyPending();
        if (b->IsEnabled() != enabled) b->SetEnabled(enabled);
        // Has to come last: changing the type or fixed rotation makes Box2D derive the mass from
        // the shapes again, which would drop a mass set by hand.
        applyMass(rb);
    }

    // Lets Box2D derive mass, centre and inertia from the fixtures, then replaces the mass unless
    // useAutoMass is set or the set mass is not positive. Bodies that are not dynamic have no mass
    // to set.
    void applyMass(Rigidbody2D& rb) {
        b2Body* b = rb.body_;
        if (!b || b->GetType() != b2_dynamicBody) return;
        b->ResetMassData();
        if (rb.def_.useAutoMass || rb.def_.mass <= 0) return;
        b2MassData md;
        b->GetMassData(&md);
        float fromShapes = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData fm;
            f->GetMassData(&fm);
            fromShapes += fm.mass;
        }
        // Keep the centre from the shapes; scale the rotational inertia to the set mass.
        float ratio = fromShapes > 0 ? rb.def_.mass / fromShapes : 0.0f;
        b2Vec2 c = md.center;
        // Box2D gives the inertia about the body's origin, so the parallel-axis term is removed
        // before scaling and added again with the new mass. With shape mass 2, centre (1, 0),
        // inertia 5 and set mass 6, the ratio is 3, the inertia about the centre is 5 − 2 = 3, and
        // the result is 3 · 3 + 6 = 15.
        float iCenter = md.I - md.mass * b2Dot(c, c);
        md.mass = rb.def_.mass;
        md.I = iCenter * ratio + md.mass * b2Dot(c, c);
        // Without any shape mass there is no inertia to scale. Zero inertia tells Box2D that
        // torques and impulses do not turn the body.
        if (ratio == 0) md.I = 0;
        b->SetMassData(&md);
    }

    // The only place bodies are made, so the check for a used but empty world runs before each
    // creation. With a body count of zero no body or fixture pointer into the old world remains.
    // Gravity is copied over and the callbacks are set again, since both belong to the b2World;
    // the layer table lives in Impl and stays.
    b2Body* newBody(const b2BodyDef& bd) {
        if (used && world->GetBodyCount() == 0) {
            auto fresh = std::make_unique<b2World>(world->GetGravity());
            fresh->SetContactListener(this);
            fresh->SetContactFilter(this);
            world = std::move(fresh);
        }
        used = true;
        return world->CreateBody(&bd);
    }

    void createBody(Rigidbody2D& rb) {
        const Transform& t = rb.transform();
        const BodyDef2D& d = rb.def_;
        b2BodyDef bd;
        bd.type = toB2(d.bodyType);
        bd.position = toB2(t.position().xy());
        bd.angle = t.rotation() * kDeg2Rad;
        bd.linearVelocity = toB2(d.velocity);
        bd.angularVelocity = d.angularVelocity * kDeg2Rad;
        bd.linearDamping = d.linearDrag;
        bd.angularDamping = d.angularDrag;
        bd.gravityScale = d.gravityScale;
        bd.fixedRotation = d.freezeRotation;
        bd.bullet = d.bullet;
        bd.enabled = d.simulated;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = newBody(bd);
        // Recording the stamp and scale the body was made from keeps the next followTransforms
        // from taking the starting pose for an outside move.
        rb.stamp_ = t.changeStamp();
        rb.scale_ = t.lossyScale();
        bodies.push_back(&rb);
    }

    // Removes the shapes from the body they are on and leaves the collider without an owner. A
    // body that loses shapes is queued for a new mass; this is tested before the list is cleared,
    // because an empty list means that nothing changed.
    void destroyFixtures(Collider2D& c) {
        if (c.owner_)
            for (b2Fixture* f : c.fixtures_) c.owner_->DestroyFixture(f);
        if (c.rigidbody_ && c.rigidbody_->body_ == c.owner_ && !c.fixtures_.empty()) markMass(*c.rigidbody_);
        c.fixtures_.clear();
        c.owner_ = nullptr;
    }

    void destroyStaticBody(Collider2D& c) {
        if (!c.staticBody_) return;
        // DestroyBody frees the body's fixtures as well, so they are taken off first; otherwise
        // fixtures_ and owner_ would point to freed memory.
        if (c.owner_ == c.staticBody_) destroyFixtures(c);
        world->DestroyBody(c.staticBody_);
        c.staticBody_ = nullptr;
    }

    void markMass(Rigidbody2D& rb) {
        if (std::find(massDirty.begin(), massDirty.end(), &rb) == massDirty.end()) massDirty.push_back(&rb);
    }

    // Box2D copies the shape, so callers may pass one from the stack. The owner must already be
    // set.
    void addFixture(Collider2D& c, const b2Shape& shape) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = c.def_.friction;
        fd.restitution = c.def_.bounciness;
        fd.density = c.def_.density;
        fd.isSensor = c.def_.isTrigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        // Box2D works out a body's mass again for every fixture with a density; a dynamic body
        // that has its collider rebuilt gets it worked out once its shapes are all there (applyMass,
        // in the same flush), so its fixtures join without. Not while it turns: each reckoning
        // moves its velocity by the turn times the centre's shift, and the sum of those steps is
        // not the one step in floating point.
        const bool massLater = c.rigidbody_ && c.rigidbody_->body_ == c.owner_ &&
                               c.owner_->GetType() == b2_dynamicBody &&
                               c.owner_->GetAngularVelocity() == 0.0f;
        if (massLater) fd.density = 0.0f;
        b2Fixture* fixture = c.owner_->CreateFixture(&fd);
        // SetDensity stores the value without recomputing the mass, which waits for applyMass.
        if (massLater) fixture->SetDensity(c.def_.density);
        c.fixtures_.push_back(fixture);
    }

    // Adds an outline as one convex fixture, or as several when it is concave or has more corners
    // than Box2D allows in one shape.
    void addPolygon(Collider2D& c, Polygon& poly) {
        double area = 0;
        for (size_t i = 0, n = poly.size(); i < n; ++i)
            area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
        // The sum is twice the signed area, positive for counter-clockwise corners. A 1 × 1 box
        // gives 2; mirrored by a scale of (-1, 1) it gives -2 and is reversed, so the steps below
        // get one winding.
        if (area < 0) std::reverse(poly.begin(), poly.end());
        // Most outlines (a box, a fragment) are one convex piece already.
        if (poly.size() <= b2_maxPolygonVertices && IsUsableFixture(poly)) {
            addConvex(c, poly);
            return;
        }
        for (const Polygon& piece : DecomposeConvex(poly)) addConvex(c, piece);
    }

    void addConvex(Collider2D& c, const Polygon& piece) {
        b2Vec2 v[b2_maxPolygonVertices];
        // The cap keeps the copy within the fixed array; points past b2_maxPolygonVertices are not
        // used.
        int n = static_cast<int>(std::min<size_t>(piece.size(), b2_maxPolygonVertices));
        for (int i = 0; i < n; ++i)
            v[i].Set(static_cast<float>(piece[static_cast<size_t>(i)].x),
                     static_cast<float>(piece[static_cast<size_t>(i)].y));
        b2PolygonShape shape;
        shape.Set(v, n);
        addFixture(c, shape);
    }

    // Builds the collider's shapes on the body it belongs to now. Returns false while that body
    // has not been created yet (its component was never enabled).
    bool build(Collider2D& c) {
        Rigidbody2D* rb = c.object().getComponentInParent<Rigidbody2D>();
        if (rb && !rb->body_) {
            destroyFixtures(c);
            destroyStaticBody(c);
            c.rigidbody_ = rb;
            return false;
        }
        // The old fixtures go while owner_ still names the body they are on; it is reassigned
        // below.
        destroyFixtures(c);
        Transform& ct = c.transform();
        // A static collider is its own frame, since its static body sits at the collider's pose.
        const Transform& frame = rb ? rb->transform() : ct;
        if (rb) {
            destroyStaticBody(c);
        } else if (!c.staticBody_) {
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position = toB2(ct.position().xy());
            bd.angle = ct.rotation() * kDeg2Rad;
            c.staticBody_ = newBody(bd);
        } else {
            // The static body is reused on a rebuild and only placed at the current pose.
            c.staticBody_->SetTransform(toB2(ct.position().xy()), ct.rotation() * kDeg2Rad);
        }
        c.rigidbody_ = rb;
        c.owner_ = rb ? rb->body_ : c.staticBody_;
        // A Box2D body has a position and rotation but no scale, so the scale is baked into the
        // shape's points here. With the body at (10, 0) and the collider at (12, 0) with scale 2,
        // both unrotated, the local point (0.5, 0) is (13, 0) in the world and (3, 0) on the body.
        c.rel_ = poseInverse(frame) * ct.localToWorld();
        c.stamp_ = ct.changeStamp();
        const Affine2& m = c.rel_;
        Vec2 o = c.def_.offset;
        // The three collider types are final: their type tells them apart without casts.
        const std::type_info& type = typeid(c);
        if (type == typeid(CircleCollider2D)) {
            auto* circle = static_cast<CircleCollider2D*>(&c);
            Vec3 s = ct.lossyScale();
            // A circle cannot be stretched, so the larger axis decides and mirroring has no
            // effect: radius 0.5 at scale (2, -3) gives 1.5.
            float r = circle->radius() * std::max(std::abs(s.x), std::abs(s.y));
            if (r >= kMinRadius) {
                b2CircleShape shape;
                shape.m_p = toB2(m.apply(o));
                shape.m_radius = r;
                addFixture(c, shape);
            }
        } else if (type == typeid(BoxCollider2D)) {
            auto* box = static_cast<BoxCollider2D*>(&c);
            Vec2 h = box->size() * 0.5f;
            scratch.clear();
            for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
                Vec2 p = m.apply(o + corner);
                scratch.push_back({p.x, p.y});
            }
            addPolygon(c, scratch);
        } else if (type == typeid(PolygonCollider2D)) {
            auto* polygon = static_cast<PolygonCollider2D*>(&c);
            scratch.clear();
            for (Vec2 q : polygon->points()) {
                Vec2 p = m.apply(o + q);
                scratch.push_back({p.x, p.y});
            }
            addPolygon(c, scratch);
        }
        // Needed even if no fixture was added, as the old ones may have carried mass. It also
        // completes fixtures that joined with their mass put off.
        if (rb) markMass(*rb);
        return true;
    }

    // Brings Box2D up to date with the components. The order matters: attachments may mark shapes,
    // shapes may mark masses and change which colliders are loose. Without any flag set it does
    // almost nothing, so queries can call it each time.
    void flush() {
        if (attachDirty) {
            attachDirty = false;
            for (Collider2D* c : colliders) {
                if (c->dirty_) continue;
                Rigidbody2D* rb = c->object().getComponentInParent<Rigidbody2D>();
                // The second test catches the same component with a different Box2D body, made
                // after the collider was built.
                if (rb != c->rigidbody_ || (rb && rb->body_ != c->owner_)) {
                    c->dirty_ = true;
                    shapesDirty = true;
                }
            }
        }
        if (shapesDirty) {
            shapesDirty = false;
            looseDirty = true;
            for (Collider2D* c : colliders)
                if (c->dirty_) c->dirty_ = !build(*c);
        }
        // Runs after all shapes are built, so a body with several rebuilt colliders is reckoned
        // once, with its full set of fixtures.
        for (Rigidbody2D* rb : massDirty) applyMass(*rb);
        massDirty.clear();
        if (looseDirty) {
            looseDirty = false;
            loose.clear();
            // A collider on its body's own object moves with that body. The others can be moved on
            // their own, so followTransforms has to watch them.
            for (Collider2D* c : colliders)
                if (!c->rigidbody_ || &c->rigidbody_->object() != &c->object()) loose.push_back(c);
        }
    }

    // Moves what was moved outside physics since the last step.
    void followTransforms(float dt) {
        driven.clear();
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b->IsEnabled()) continue;
            const Transform& t = rb->transform();
            std::uint64_t stamp = t.changeStamp();
            // createBody and writeBack store the stamp they leave behind, so a difference means
            // the transform changed outside the step.
            bool moved = stamp != rb->stamp_;
            b2Vec2 target = b->GetPosition();
            float angle = b->GetAngle();
            if (moved) {
                rb->stamp_ = stamp;
                target = toB2(t.position().xy());
                angle = t.rotation() * kDeg2Rad;
                Vec3 scale = t.lossyScale();
                // Scale is part of the fixtures' geometry, so a new scale needs new shapes, not
                // just a new pose.
                if (!(scale == rb->scale_)) {
                    rb->scale_ = scale;
                    for (Collider2D* c : colliders)
                        if (c->rigidbody_ == rb) {
                            c->dirty_ = true;
                            shapesDirty = true;
                        }
                }
            }
            // A requested move target wins over the pose read from the transform.
            if (rb->hasMoveTarget_) target = toB2(rb->movePosition_);
            if (rb->hasMoveRotation_) angle = rb->moveRotation_ * kDeg2Rad;
            bool move = moved || rb->hasMoveTarget_ || rb->hasMoveRotation_;
            if (!move) continue;
            // Kinematic bodies and requested moves are driven by velocity, so the solver sees them
            // moving and they push what they meet. Other bodies whose transform was set are placed
            // at the new pose directly, without passing through what lies between.
            bool driveByVelocity =
                b->GetType() == b2_kinematicBody || rb->hasMoveTarget_ || rb->hasMoveRotation_;
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            if (driveByVelocity && b->GetType() != b2_staticBody) {
                driven.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity()});
                // The velocity that covers the gap in one step: from x = 1 to x = 1.1 with dt 0.02
                // it is 5 units/s. writeBack puts the old velocity back.
                b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
                b->SetAngularVelocity((angle - b->GetAngle()) / dt);
                b->SetAwake(true);
            } else {
                b->SetTransform(target, angle);
                b->SetAwake(true);
            }
        }
        for (Collider2D* c : loose) {
            Transform& ct = c->transform();
            std::uint64_t stamp = ct.changeStamp();
            if (stamp == c->stamp_ || c->fixtures_.empty()) continue;
            c->stamp_ = stamp;
            const Transform& frame = c->rigidbody_ ? c->rigidbody_->transform() : ct;
            // A child carried along by its body can have a new stamp and yet the same relative
            // pose, and then needs no work. For a static collider the comparison covers scale and
            // skew, as its frame is itself; a plain move only repositions its static body.
            if (!nearlyEqual(poseInverse(frame) * ct.localToWorld(), c->rel_)) {
                c->dirty_ = true;
                shapesDirty = true;
            } else if (c->staticBody_) {
                c->staticBody_->SetTransform(toB2(ct.position().xy()), ct.rotation() * kDeg2Rad);
            }
        }
        // The loops above may have marked shapes, and these have to be rebuilt before the world
        // steps.
        flush();
    }

    void writeBack() {
        for (const Driven& d : driven) {
            // A body moved by its transform is where the transform says: restore its own velocity.
            d.body->body_->SetLinearVelocity(d.velocity);
            d.body->body_->SetAngularVelocity(d.angularVelocity);
        }
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->body_;
            // Sleeping, disabled and static bodies were not moved by the step, so their transforms
            // are left alone.
            if (!b->IsAwake() || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            if (std::any_of(driven.begin(), driven.end(), [&](const Driven& d) { return d.body == rb; }))
                continue;
            Transform& t = rb->transform();
            // A kinematic body at rest has nothing to write back either.
            if (b->GetType() == b2_kinematicBody && b->GetLinearVelocity() == b2Vec2_zero &&
                b->GetAngularVelocity() == 0)
                continue;
            b2Vec2 p = b->GetPosition();
            // Physics knows x and y only; the object's depth is kept.
            float z = t.position().z;
            t.setPosition({p.x, p.y, z});
            t.setRotation(b->GetAngle() * kRad2Deg);
            // Taken after both setters, so the next step does not read this write as an outside
            // move.
            rb->stamp_ = t.changeStamp();
        }
    }

    // Events

    void collectReceivers(Object& o, Hook hook) {
        if (o.isDestroyPending() || !o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if ((c->hooks() & hook) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    }

    // Every component with `hook` on the object of `ours` and on the object of its body `rb`.
    void gatherFor(Collider2D& ours, Rigidbody2D* rb, Hook hook) {
        receivers.clear();
        if (ours.object().isDestroyPending() || !ours.object().activeInHierarchy()) return;
        collectReceivers(ours.object(), hook);
        // When the body is on the collider's own object its components are in the list already; a
        // second pass would call them twice.
        if (rb && &rb->object() != &ours.object()) collectReceivers(rb->object(), hook);
    }

    // Tells one side about a contact. The event is dropped if either collider has gone since it
    // was recorded.
    void deliverCollision(const Event& e, bool sideA) {
        Collider2D* ours = sideA ? e.a.get() : e.b.get();
        Collider2D* other = sideA ? e.b.get() : e.a.get();
        if (!ours || !other) return;
        Rigidbody2D* oursBody = ours->attachedRigidbody();
        gatherFor(*ours, oursBody, kHookCollision);
        if (receivers.empty()) return;
        Collision2D c;
        c.collider = other;
        c.otherCollider = ours;
        c.rigidbody = other->attachedRigidbody();
        c.otherRigidbody = oursBody;
        c.velocity = sideA ? e.velocityA : e.velocityB;
        c.otherVelocity = sideA ? e.velocityB : e.velocityA;
        c.relativeVelocity = c.velocity - c.otherVelocity;
        c.contactCount = e.pointCount;
        // The stored normal points from A to B, which is from ours to the other for side A. Side B
        // gets it negated: (1, 0) becomes (-1, 0).
        for (int i = 0; i < e.pointCount; ++i)
            c.contacts[i] = {e.points[i].point, sideA ? e.points[i].normal : -e.points[i].normal};
        // The list is walked as a local, so a callback cannot change it through receivers. It is
        // handed back at the end to reuse its storage.
        auto list = std::move(receivers);
        receivers.clear();
        for (auto& h : list) {
            Component* r = h.get();
            // Checked again before each call, because the previous receiver may have destroyed
            // this one or one of the colliders.
            if (!r || r->object().isDestroyPending() || !e.a || !e.b) continue;
            guardedCall(*r, "onCollisionEnter2D", [&] { r->onCollisionEnter2D(c); });
        }
        receivers = std::move(list);
    }

    void deliverTrigger(const Event& e, bool sideA) {
        Collider2D* ours = sideA ? e.a.get() : e.b.get();
        Collider2D* other = sideA ? e.b.get() : e.a.get();
        if (!ours || !other) return;
        gatherFor(*ours, ours->attachedRigidbody(), kHookTrigger);
        auto list = std::move(receivers);
        receivers.clear();
        for (auto& h : list) {
            Component* r = h.get();
            // Fetched anew for each receiver, as an earlier callback may have destroyed the other
            // collider.
            Collider2D* o = sideA ? e.b.get() : e.a.get();
            if (!r || !o || r->object().isDestroyPending()) continue;
            guardedCall(*r, "onTriggerEnter2D", [&] { r->onTriggerEnter2D(*o); });
        }
        receivers = std::move(list);
    }

    void deliverEvents() {
        // Swapping leaves events free while callbacks run, so the batch being walked is not
        // altered by what they cause. Events go out in the order recorded, side A before side B.
        delivering.swap(events);
        events.clear();
        for (const Event& e : delivering) {
            if (e.trigger) {
                deliverTrigger(e, true);
                deliverTrigger(e, false);
            } else {
                deliverCollision(e, true);
                deliverCollision(e, false);
            }
        }
        delivering.clear();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// The Box2D objects are freed with impl_, so the pointers are only cleared here. With body_ null
// and registered_ false, a later removal has nothing to do.
PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world must not reach into it.
    for (Rigidbody2D* rb : impl_->bodies) rb->body_ = nullptr;
    for (Collider2D* c : impl_->colliders) {
        c->fixtures_.clear();
        c->owner_ = c->staticBody_ = nullptr;
        c->registered_ = false;
    }
}

PhysicsWorld& PhysicsWorld::get() {
    return Engine::current().system<PhysicsWorld>();
}
PhysicsWorld* PhysicsWorld::find() {
    // Gives null when there is no engine, so callers have to check.
    return Engine::exists() ? Engine::current().findSystem<PhysicsWorld>() : nullptr;
}

// The order is fixed: pending shapes first, then outside moves, then the step. Transforms are
// written before the events go out, so callbacks see the positions after the step. Callbacks also
// run once Box2D has unlocked the world, which lets them create and remove bodies.
void PhysicsWorld::physicsStep(float dt) {
    Impl& m = *impl_;
    m.flush();
    m.followTransforms(dt);
    m.events.clear();
    const auto start =
        g_countStepTime ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    m.world->Step(dt, kVelocityIterations, kPositionIterations);
    if (g_countStepTime)
        g_stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.writeBack();
    m.deliverEvents();
}

void PhysicsWorld::sync() {
    impl_->flush();
}

void PhysicsWorld::objectDestroyed(Object& o) {
    // Components normally leave through onDisable/onDestroy; this catches any that never ran them.
    Impl& m = *impl_;
    // Walks a copy because removeBody erases from m.bodies; the collider loop below does the same.
    for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(m.bodies))
        if (&rb->object() == &o) removeBody(*rb);
    for (Collider2D* c : std::vector<Collider2D*>(m.colliders))
        if (&c->object() == &o) removeCollider(*c);
}

// Contacts still waiting are dropped and not delivered to the next scene.
void PhysicsWorld::sceneWillUnload() {
    impl_->events.clear();
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(impl_->world->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    impl_->world->SetGravity(toB2(gravity));
    // Box2D does not integrate sleeping bodies, so without waking them a resting body would ignore
    // the new gravity. Each body in the list has a non-null body_.
    for (Rigidbody2D* rb : impl_->bodies) rb->body_->SetAwake(true);
}

// Writes both directions: ignoring layers 3 and 5 sets bit 5 in ignore[3] and bit 3 in ignore[5].
// Layers outside 0 … 31 are ignored.
void PhysicsWorld::setIgnoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto set = [&](int x, int y) {
        if (ignore)
            impl_->ignore[x] |= 1u << y;
        else
            impl_->ignore[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Pairs already touching are filtered again at the next step.
    for (b2Body* body = impl_->world->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::ignoresLayers(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return impl_->ignore[a] & (1u << b);
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, unsigned layerMask) {
    sync();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        unsigned mask;
        Collider2D* solid = nullptr;
        Collider2D* trigger = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!layerInMask(*c, mask) || !f->TestPoint(p)) return true;
            // A trigger is only remembered and the search goes on; a solid collider ends it by
            // returning false.
            if (f->IsSensor()) {
                if (!trigger) trigger = c;
                return true;
            }
            solid = c;
            return false;
        }
    } q;
    q.p = toB2(point);
    q.mask = layerMask;
    b2AABB box;
    // The tiny box only selects candidates in the broad phase; TestPoint makes the exact decision.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    impl_->world->QueryAABB(&q, box);
    return q.solid ? q.solid : q.trigger;
}

// Appends to out without clearing it, and a collider already in there is not reported again.
void PhysicsWorld::overlapCircle(Vec2 center, float radius, unsigned layerMask, std::vector<Collider2D*>& out,
                                 bool firstOnly) {
    sync();
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform at;
        unsigned mask;
        bool first;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!layerInMask(*c, mask)) return true;
            // A collider made of several pieces has several fixtures, so it may come up more than
            // once.
            if (std::find(out->begin(), out->end(), c) != out->end()) return true;
            if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) return true;
            out->push_back(c);
            // Returning false stops Box2D's query, here after the first match when only one is
            // wanted.
            return !first;
        }
    } q;
    q.circle.m_radius = std::max(radius, 0.0f);
    q.at.SetIdentity();
    q.at.p = toB2(center);
    q.mask = layerMask;
    q.first = firstOnly;
    q.out = &out;
    b2AABB box;
    box.lowerBound = toB2(center) - b2Vec2(radius, radius);
    box.upperBound = toB2(center) + b2Vec2(radius, radius);
    impl_->world->QueryAABB(&q, box);
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
    sync();
    RaycastHit2D hit;
    Vec2 dir = direction.normalized();
    // A zero direction cannot be normalized to a usable ray. The negated comparison also turns
    // away a NaN distance.
    if (dir.sqrLength() == 0 || !(distance > 0)) return hit;
    struct Ray : b2RayCastCallback {
        unsigned mask;
        RaycastHit2D* hit;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = colliderOf(f);
            // Returning -1 makes Box2D pass over this fixture and go on with the ray at its
            // present length.
            if (!layerInMask(*c, mask)) return -1.0f;
            *hit = {c, fromB2(point), fromB2(normal), fraction * length};
            // Box2D reports fixtures in no set order. Returning the fraction cuts the ray at this
            // hit, so a later report can only be nearer and the last one written is the closest.
            // With length 10, a hit at 0.6 gives distance 6, and one at 0.25 then replaces it with
            // 2.5.
            return fraction;
        }
    } r;
    r.mask = layerMask;
    r.hit = &hit;
    r.length = distance;
    impl_->world->RayCast(&r, toB2(origin), toB2(origin + dir * distance));
    return hit;
}

// Switching either way starts the sum again from zero. Only the Box2D step is timed, not the
// flush, the write-back or the callbacks.
void PhysicsWorld::countStepTime(bool on) {
    g_countStepTime = on;
    g_stepSeconds = 0;
}

double PhysicsWorld::stepSeconds() {
    return g_stepSeconds;
}

// Includes the static bodies made for colliders without a Rigidbody2D.
int PhysicsWorld::bodyCount() const {
    return impl_->world->GetBodyCount();
}

// May be called again for a body that exists: it is kept and its settings are applied anew.
// Colliders are matched to their bodies again at the next flush, since this one may now be the
// nearest above them.
void PhysicsWorld::addBody(Rigidbody2D& rb) {
    Impl& m = *impl_;
    if (!rb.body_) m.createBody(rb);
    m.applyBodySettings(rb);
    m.attachDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    Impl& m = *impl_;
    if (!rb.body_) return;
    // Runs before the body is destroyed, while its address still identifies the colliders on it.
    // They are marked so that the next flush attaches them elsewhere or makes them static.
    for (Collider2D* c : m.colliders)
        if (c->owner_ == rb.body_) {
            c->fixtures_.clear();  // destroyed with the body
            c->owner_ = nullptr;
            c->rigidbody_ = nullptr;
            c->dirty_ = true;
            m.shapesDirty = true;
        }
    m.world->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    std::erase(m.bodies, &rb);
    std::erase(m.massDirty, &rb);
    // A removal between the start of a step and the write-back would otherwise leave an entry
    // whose body_ is null.
    std::erase_if(m.driven, [&](const Impl::Driven& d) { return d.body == &rb; });
    m.attachDirty = true;
}

// Without a body there is nothing to update; createBody reads the def when one is made.
void PhysicsWorld::bodyChanged(Rigidbody2D& rb) {
    if (rb.body_) impl_->applyBodySettings(rb);
}

// Registers the collider once but marks it for building each time. The fixtures appear at the next
// flush, not here.
void PhysicsWorld::addCollider(Collider2D& c) {
    Impl& m = *impl_;
    if (!c.registered_) {
        c.registered_ = true;
        m.colliders.push_back(&c);
    }
    c.dirty_ = true;
    m.shapesDirty = true;
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    Impl& m = *impl_;
    if (!c.registered_) return;
    // Comes before rigidbody_ is cleared, because destroyFixtures uses it to queue the body for a
    // new mass.
    m.destroyFixtures(c);
    m.destroyStaticBody(c);
    c.rigidbody_ = nullptr;
    c.registered_ = false;
    std::erase(m.colliders, &c);
    std::erase(m.loose, &c);
}

// Only raises the world's flag; flush rebuilds just the colliders whose own dirty_ is set. One
// that is not registered is marked by addCollider later.
void PhysicsWorld::colliderChanged(Collider2D& c) {
    if (c.registered_) impl_->shapesDirty = true;
}

}  // namespace zv

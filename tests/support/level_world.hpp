#pragma once
// A level-sized physics world (about 60 bodies: a floor, walls, resting stacks of boxes and
// bottles, planks and a thrown ball), or the bodies of a shipped level, described as plain data so
// that the same layout can be built through the engine (tests, benchmarks) and as bare Box2D
// (benchmark baseline).

#include <vector>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"

namespace level_world {

/// One body of the level, in world units.
struct BodySpec {
    enum class Shape { Box, Circle, Polygon } shape = Shape::Box;
    zv::RigidbodyType2D type = zv::RigidbodyType2D::Dynamic;
    zv::Vec2 position{};
    zv::Vec2 size{1, 1};           ///< box size; circle: size.x is the radius
    std::vector<zv::Vec2> points;  ///< polygon outline
    zv::Vec2 velocity{};
    bool bullet = false;
};

/// A bottle outline: a body with shoulders and a neck (concave).
inline std::vector<zv::Vec2> bottleOutline() {
    return {{-0.15f, -0.4f}, {0.15f, -0.4f}, {0.15f, 0.15f},  {0.06f, 0.25f},
            {0.06f, 0.4f},   {-0.06f, 0.4f}, {-0.06f, 0.25f}, {-0.15f, 0.15f}};
}

/// The level: static floor and walls, four stacks (eight boxes, two planks, three bottles each),
/// three bottles on the floor and a ball flying at the first stack.
inline std::vector<BodySpec> levelBodies() {
    using Shape = BodySpec::Shape;
    using T = zv::RigidbodyType2D;
    std::vector<BodySpec> out;
    out.push_back({Shape::Box, T::Static, {10, -0.5f}, {40, 1}, {}, {}, false});
    out.push_back({Shape::Box, T::Static, {-10, 5}, {1, 10}, {}, {}, false});
    out.push_back({Shape::Box, T::Static, {30, 5}, {1, 10}, {}, {}, false});
    for (int s = 0; s < 4; ++s) {
        float x = 4.0f + 6.0f * static_cast<float>(s);
        float y = 0.0f;
        for (int level = 0; level < 2; ++level) {
            for (int i = 0; i < 4; ++i) {
                out.push_back({Shape::Box,
                               T::Dynamic,
                               {x - 0.9f + 1.8f * static_cast<float>(i % 2),
                                y + 0.25f + 0.5f * static_cast<float>(i / 2)},
                               {0.5f, 0.5f},
                               {},
                               {},
                               false});
            }
            y += 1.0f;
            out.push_back({Shape::Box, T::Dynamic, {x, y + 0.1f}, {2.6f, 0.2f}, {}, {}, false});
            y += 0.2f;
        }
        for (int b = 0; b < 3; ++b)
            out.push_back({Shape::Polygon,
                           T::Dynamic,
                           {x - 0.8f + 0.8f * static_cast<float>(b), y + 0.4f},
                           {},
                           bottleOutline(),
                           {},
                           false});
    }
    for (int b = 0; b < 3; ++b)
        out.push_back({Shape::Polygon,
                       T::Dynamic,
                       {-6.0f + 1.5f * static_cast<float>(b), 0.4f},
                       {},
                       bottleOutline(),
                       {},
                       false});
    out.push_back({Shape::Circle, T::Dynamic, {-8, 3}, {0.3f, 0.3f}, {}, {14, 4}, true});
    return out;
}

/// The solid shapes of shipped level `level` (its scene loaded in an engine of its own), one body
/// per collider in world space, with the same ball thrown at the build from the left: the level's
/// own world for the physics benchmarks. Boxes become polygons with their rotation and scale.
inline std::vector<BodySpec> shippedLevelBodies(int level) {
    using Shape = BodySpec::Shape;
    std::vector<BodySpec> out;
    zv::Engine engine;
    zv::SceneManager::loadSceneNow("LEVEL" + std::to_string(level));
    for (zv::Object* o : engine.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        const zv::Transform& t = o->transform();
        const zv::Vec2 at = t.position().xy();
        auto* body = o->getComponentInParent<zv::Rigidbody2D>();
        const zv::RigidbodyType2D type = body ? body->bodyType() : zv::RigidbodyType2D::Static;
        for (zv::Collider2D* c : o->getComponents<zv::Collider2D>()) {
            if (c->isTrigger() || !c->enabled()) continue;
            BodySpec b{Shape::Polygon, type, at, {}, {}, {}, false};
            std::vector<zv::Vec2> local;
            if (auto* box = dynamic_cast<zv::BoxCollider2D*>(c)) {
                const zv::Vec2 h = box->size() * 0.5f, m = c->offset();
                local = {m + zv::Vec2{-h.x, -h.y}, m + zv::Vec2{h.x, -h.y}, m + zv::Vec2{h.x, h.y},
                         m + zv::Vec2{-h.x, h.y}};
            } else if (auto* poly = dynamic_cast<zv::PolygonCollider2D*>(c)) {
                for (zv::Vec2 p : poly->points()) local.push_back(p + c->offset());
            } else if (auto* circle = dynamic_cast<zv::CircleCollider2D*>(c)) {
                const zv::Vec3 scale = t.lossyScale();
                b.shape = Shape::Circle;
                b.position = t.transformPoint(c->offset());
                b.size = zv::Vec2{1, 1} * (circle->radius() * std::max(std::abs(scale.x), std::abs(scale.y)));
                if (b.size.x > 0) out.push_back(b);
                continue;
            }
            if (local.size() < 3) continue;
            for (zv::Vec2 p : local) b.points.push_back(t.transformPoint(p) - at);
            out.push_back(b);
        }
    }
    out.push_back({Shape::Circle, zv::RigidbodyType2D::Dynamic, {-6, 2}, {0.3f, 0.3f}, {}, {16, 3}, true});
    return out;
}

/// Builds the level through the engine: one object per body with a Rigidbody2D (dynamic ones)
/// and its collider; every mass comes from density 1, as the bare baseline does.
inline std::vector<zv::Object*> buildLevel(const std::vector<BodySpec>& bodies) {
    std::vector<zv::Object*> out;
    for (const BodySpec& b : bodies) {
        zv::Object& o = zv::Object::create(b.shape == BodySpec::Shape::Circle ? "ball" : "piece");
        o.transform().setPosition(b.position);
        if (b.type != zv::RigidbodyType2D::Static) {
            zv::BodyDef2D def;
            def.bodyType = b.type;
            def.velocity = b.velocity;
            def.bullet = b.bullet;
            def.useAutoMass = true;
            def.angularDrag = 0;
            o.addComponent<zv::Rigidbody2D>(def);
        }
        switch (b.shape) {
            case BodySpec::Shape::Box:
                o.addComponent<zv::BoxCollider2D>(b.size);
                break;
            case BodySpec::Shape::Circle:
                o.addComponent<zv::CircleCollider2D>(b.size.x);
                break;
            case BodySpec::Shape::Polygon:
                o.addComponent<zv::PolygonCollider2D>(b.points);
                break;
        }
        out.push_back(&o);
    }
    return out;
}

}  // namespace level_world

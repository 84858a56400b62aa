#pragma once
// A headless engine with helpers to build small physics scenes, and a component that records the
// contact and trigger events its object receives.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"

struct Recorder : zv::Component {
    std::vector<zv::Collision2D> hits;
    std::vector<std::string> triggeredBy;  // names of the other colliders' objects
    void onCollisionEnter2D(const zv::Collision2D& c) override { hits.push_back(c); }
    void onTriggerEnter2D(zv::Collider2D& other) override { triggeredBy.push_back(other.object().name()); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    zv::Engine engine;

    /// A static box (floor, wall) centred at `at`.
    zv::Object& makeFloor(zv::Vec2 at = {0, -0.5f}, zv::Vec2 size = {20, 1}, zv::Object* parent = nullptr) {
        zv::Object& o = zv::Object::create("floor", parent);
        o.transform().setPosition(at);
        o.addComponent<zv::BoxCollider2D>().setSize(size);
        return o;
    }
    /// A dynamic ball of `radius` centred at `at`.
    zv::Object& makeBall(zv::Vec2 at, float radius = 0.25f, std::string name = "ball") {
        zv::Object& o = zv::Object::create(std::move(name));
        o.transform().setPosition(at);
        o.addComponent<zv::Rigidbody2D>();
        o.addComponent<zv::CircleCollider2D>().setRadius(radius);
        return o;
    }
    static zv::Rigidbody2D& body(zv::Object& o) { return *o.getComponent<zv::Rigidbody2D>(); }
    static zv::Vec2 pos(zv::Object& o) { return o.transform().position().xy(); }
    void run(float seconds) { engine.runFor(seconds); }
};

#pragma once
// A headless world for the targets' tests: a fresh engine, an in-memory progress store, silent
// audio, the game-wide record at its program-start values, and builders for the level objects.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_manager.hpp"
#include "audio/sounds_handler.hpp"
#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/box_collider_2d.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/store/prefs.hpp"
#include "targets/pig.hpp"

namespace targets_test {

/// A short silent clip.
inline zv::AudioClipPtr makeClip(const char* name) {
    return zv::AudioClip::fromSamples(std::vector<float>(4000, 0.1f), 1, 8000, name);
}

class TargetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zorvane::Global::reset();
        zorvane::GameManager::resetStatics();
        zorvane::Pig::gameMngr.reset();
        zorvane::AudioManager::instance.reset();
        zorvane::SoundsHandler::Instance.reset();
        zv::Prefs::openInMemory();
        zv::AudioSystem::openSilent();
        zv::Log::setSink([this](std::string_view line) { log.emplace_back(line); });
        zv::Physics2D::setGravity({0, -9.81f});
        zv::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        zv::Log::setSink(nullptr);
        zv::AudioSystem::shutdown();
        zv::Prefs::close();
        zorvane::Global::reset();
    }

    void frame() { engine.runFrame(1.0f / 60.0f); }
    void run(float seconds) { engine.runFor(seconds); }

    /// A static floor tagged "ground" whose top is at y = 0.
    zv::Object& makeGround(float width = 40.0f) {
        zv::Object& g = zv::Object::create("ground");
        g.setTag("ground");
        g.transform().setPosition({0, -0.5f});
        g.addComponent<zv::BoxCollider2D>(zv::Vec2{width, 1.0f});
        return g;
    }
    /// A dynamic ball tagged "Bird" at `at`, moving with `velocity`.
    zv::Object& makeBall(zv::Vec2 at, zv::Vec2 velocity = {}, float gravityScale = 1.0f) {
        zv::Object& b = zv::Object::create("ball");
        b.setTag("Bird");
        b.transform().setPosition({at, 0});
        zv::BodyDef2D def;
        def.velocity = velocity;
        def.gravityScale = gravityScale;
        b.addComponent<zv::Rigidbody2D>(def);
        b.addComponent<zv::CircleCollider2D>(0.3f);
        return b;
    }
    /// The shipped bottle template at `at`.
    zv::Object& makeBottle(zv::Vec2 at, const char* name = "bottle") {
        zv::Object& o = zv::Prefab::load("bottle").instantiate({at, 0}, 0.0f);
        o.setName(name);
        return o;
    }
    bool logged(std::string_view line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }

    zv::Engine engine;
    std::vector<std::string> log;
};

}  // namespace targets_test

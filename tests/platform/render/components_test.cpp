// Time-driven render components: particles, trails and the animator, stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/render/trail_renderer.hpp"

namespace {

using zv::Vec3;

// Gives each test an engine that draws into a 320 x 180 picture through a main camera with a black
// background. Tests set up a component, advance it with frames() and read its state or the drawn
// pixels. The engine is declared before the target, so it is built first and outlives it.
class ComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target.attach();
        auto& cam = zv::Object::create("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<zv::Camera>().backgroundColor = {0, 0, 0, 1};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1 / 60.f);
    }
    // A particle system that is not playing until the test says so.
    zv::ParticleSystem& particles(std::uint32_t seed = 1) {
        auto& o = zv::Object::create("fx");
        // Kept inactive while the fields are set, so that playOnAwake is already false when the
        // object is activated.
        o.setActive(false);
        auto& p = o.addComponent<zv::ParticleSystem>();
        p.playOnAwake = false;
        p.seed = seed;
        p.startSize = 0.5f;
        o.setActive(true);
        return p;
    }

    zv::Engine engine;
    zv::SurfaceTarget target{320, 180};
};

TEST_F(ComponentsTest, ParticlesFollowRateBurstLifetimeAndEmissionSwitch) {
    auto& p = particles();
    p.rateOverTime = 30;
    p.burstCount = 5;
    p.startLifetime = 0.5f;
    frames(10);
    EXPECT_EQ(p.particleCount(), 0) << "nothing before play";
    p.play();
    EXPECT_EQ(p.particleCount(), 5) << "the burst comes at once";
    frames(15);  // 0.25 s: ~7 more, none old enough to die
    EXPECT_NEAR(p.particleCount(), 12, 1);
    p.setEmissionEnabled(false);
    // One second is twice the 0.5 s lifetime, so even a particle born in the last emitting frame
    // is gone.
    frames(60);
    EXPECT_EQ(p.particleCount(), 0) << "lifetime ended, emission off";
    p.emit(3);
    EXPECT_EQ(p.particleCount(), 3) << "emit works with emission off";
    p.setEmissionEnabled(true);
    // Stopping has to win over the emission switch just turned on; at 30 per second about 15
    // particles would otherwise be alive after the wait.
    p.stop();
    frames(60);
    EXPECT_EQ(p.particleCount(), 0) << "stopped systems only age";
}

TEST_F(ComponentsTest, ParticlesAreRepeatableForASeed) {
    // Draws 40 particles with random speeds and directions after 20 frames, and returns the
    // pixels.
    auto picture = [&](std::uint32_t seed) {
        auto& p = particles(seed);
        p.startSpeedMin = 1;
        p.startSpeedMax = 4;
        p.spread = 360;
        p.emit(40);
        frames(20);
        auto px = target.pixels();
        zv::Object::destroy(&p.object());
        // Runs a frame after the destroy so that this system's particles do not show in the next
        // picture.
        frames(1);
        return px;
    };
    auto a = picture(7);
    EXPECT_EQ(picture(7), a);
    // Another seed must differ; without this, blank pictures would pass the check above.
    EXPECT_NE(picture(8), a);
}

TEST_F(ComponentsTest, TrailFollowsTheObjectAndFades) {
    auto& o = zv::Object::create("ball");
    o.transform().setPosition({-4, 0, 0});
    auto& trail = o.addComponent<zv::TrailRenderer>();
    trail.time = 0.5f;
    // Equal widths and colours at both ends make the expected pixel independent of where along the
    // trail it lies.
    trail.startWidth = trail.endWidth = 0.6f;
    trail.startColor = trail.endColor = {1, 1, 1, 1};
    for (int i = 0; i <= 16; ++i) {  // 4 units to the right in 16 frames
        o.transform().setPosition({-4.0f + 0.25f * static_cast<float>(i), 0, 0});
        frames(1);
    }
    // The checks take 18 pixels per unit, so 36 pixels left of the centre is x = -2. The trail
    // reaches 0.3 units, about 5 pixels, to either side, while row 70 is 20 pixels off.
    EXPECT_EQ(target.pixel(160 - 36, 90), 0xffffffffu) << "behind the ball, two units back";
    EXPECT_EQ(target.pixel(160, 70), 0x000000ffu) << "not beside it";
    trail.emitting = false;
    // 40 frames are 0.67 s, longer than the trail's 0.5 s.
    frames(40);
    EXPECT_EQ(trail.positionCount(), 0) << "points older than `time` are dropped";
    EXPECT_EQ(target.pixel(160 - 36, 90), 0x000000ffu);
    trail.emitting = true;
    frames(3);
    EXPECT_GT(trail.positionCount(), 0);
    trail.clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(ComponentsTest, AnimatorPlaysTheStateOfTheParameter) {
    auto frame = [](std::uint8_t red) {
        // 8 x 8 texels of four bytes make 256; the fill value differs per sprite.
        return zv::Sprite::create(zv::Texture::fromPixels(8, 8, std::vector<std::uint8_t>(256, red)));
    };
    const zv::Sprite rest = frame(1), a = frame(2), b = frame(3);
    auto& o = zv::Object::create("sling");
    auto& r = o.addComponent<zv::SpriteRenderer>();
    r.sprite = rest;
    auto& anim = o.addComponent<zv::Animator>();
    zv::Animator::State left;
    left.parameter = "Action";
    left.value = 1;
    // Ten frames a second gives each sprite 0.1 s, and the pose moves from the first entry to the
    // second over the same time.
    left.frameRate = 10;
    left.frames = {a, b};
    left.poses = {{{0, 0}, 0, {1, 1}}, {{2, 0}, 20, {1, 1}}};
    anim.states = {left};

    frames(10);
    EXPECT_EQ(r.sprite, rest) << "no state for Action 0: the look stays";
    anim.setInteger("Action", 1);
    EXPECT_EQ(anim.getInteger("Action"), 1);
    EXPECT_EQ(anim.getInteger("Missing"), 0);
    // The frame that enters the state shows time 0, so the three frames after it make 0.05 s.
    frames(1);
    EXPECT_EQ(r.sprite, a);
    frames(3);  // 0.05 s into the state: halfway between the poses
    EXPECT_NEAR(o.transform().localPosition().x, 1.0f, 0.05f);
    EXPECT_NEAR(o.transform().localRotation(), 10.0f, 0.5f);
    frames(30);
    EXPECT_EQ(r.sprite, b) << "without loop the last frame holds";
    EXPECT_NEAR(o.transform().localPosition().x, 2.0f, 1e-4f);
    anim.setInteger("Action", 0);
    // No frame runs between the two calls, so the animator never sees the 0; further down, a frame
    // in between does restart the state.
    anim.setInteger("Action", 1);
    frames(1);
    EXPECT_EQ(r.sprite, b) << "the same state keeps its time when the value comes back within a frame";
    anim.setInteger("Action", 0);
    frames(1);
    anim.setInteger("Action", 1);
    frames(1);
    EXPECT_EQ(r.sprite, a) << "entering the state again starts from its first frame";
    anim.setEnabled(false);
    // Half a second would have brought the second sprite after 0.1 s if the animator were still
    // running.
    frames(30);
    EXPECT_EQ(r.sprite, a) << "a disabled animator changes nothing";
}

}  // namespace

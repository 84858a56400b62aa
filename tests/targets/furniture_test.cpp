// Moving level furniture: shuttles, loops, timetables, rotators, the pendulum drive and box release.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "targets/box_fall.hpp"
#include "targets/c_big_move.hpp"
#include "targets/c_small1_move.hpp"
#include "targets/c_small_move.hpp"
#include "targets/move_clouds.hpp"
#include "targets/move_clouds1.hpp"
#include "targets/move_leftand_right.hpp"
#include "targets/move_planks11.hpp"
#include "targets/move_to_right.hpp"
#include "targets/move_upand_down.hpp"
#include "targets/rotate.hpp"
#include "targets/rotate2.hpp"
#include "targets/swingscript.hpp"
#include "targets_fixture.hpp"

namespace {

using targets_test::TargetsTest;

// Builds each mover by hand with plain objects as its markers, lets the engine run, and compares
// positions, times and spins with values worked out from distance and speed. The mover and at
// helpers wire up the objects, and runUntil turns a condition into a time. Where a limit has to be
// hit exactly, the tests set the rule's state and call update themselves, so that no frame adds
// time in between. The constant is the frame length behind the timing tolerances.
constexpr float kFrame = 1.0f / 60.0f;

class FurnitureTest : public TargetsTest {
  protected:
    // The object has no parent, so its local position is also its place in the world.
    zv::Object& at(const char* name, zv::Vec3 position) {
        zv::Object& o = zv::Object::create(name);
        o.transform().setLocalPosition(position);
        return o;
    }
    /// A mover of type T moving a new object from `a` with the marker at `b`.
    template <class T>
    T& mover(zv::Vec3 a, zv::Vec3 b, float speed) {
        auto& m = zv::Object::create("mover").addComponent<T>();
        // The fields are set before any frame runs, because the mover takes its first target when
        // it starts.
        m.childTransf = &at("moved", a);
        m.transfB = &at("marker", b);
        m.speed = speed;
        return m;
    }
    /// Runs frames until `done` holds (at most `seconds`); returns the game time then.
    float runUntil(const std::function<bool()>& done, float seconds) {
        // Also returns when the limit runs out, so a condition that is never met shows up as a
        // time that is too late.
        engine.runUntil(done, seconds);
        return zv::Time::time();
    }
};

TEST_F(FurnitureTest, ShuttleTurnsATenthShortOfEachEnd) {
    auto check = [&](auto& m, zv::Vec3 b) {
        zv::Object& moved = *m.childTransf;
        const float t0 = zv::Time::time();
        frame();  // starts: first target B
        // The mover's target changes back to the start point, here the origin, at the moment it
        // turns at B.
        const float out = runUntil([&] { return m.nextPosition == zv::Vec3{}; }, 5) - t0;
        // Turning 0.1 short of B makes the way out 3.9 units, 1.95 s at speed 2. The way back runs
        // from 3.9 to 0.1, so 3.8 units or 1.9 s.
        EXPECT_NEAR(out, 1.95f, 1.5f * kFrame);
        // One frame at speed 2 covers about 0.033 units, so the turning point can miss 0.1 by up
        // to that much.
        EXPECT_NEAR(zv::distance(moved.transform().localPosition(), b), 0.1f, 0.04f);
        const float back = runUntil([&] { return m.nextPosition == b; }, 5) - t0;
        EXPECT_NEAR(back - out, 1.9f, 2.5f * kFrame);  // whole frames: it turns up to a frame early
        EXPECT_NEAR(moved.transform().localPosition().length(), 0.1f, 0.04f);
    };
    check(mover<zorvane::MoveLeftandRight>({0, 0}, {4, 0}, 2), zv::Vec3{4, 0});
    check(mover<zorvane::MoveUpandDown>({0, 0}, {0, 4}, 2), zv::Vec3{0, 4});
}

TEST_F(FurnitureTest, StandingShuttleSwitchesTargetsEveryFrame) {
    // The ends are 0.05 apart, inside the 0.1 arrival distance of both, and the speed is 0. The
    // object therefore counts as arrived wherever it is headed: the first frame already switches
    // from B to the origin, the next back to B.
    auto& m = mover<zorvane::MoveLeftandRight>({0, 0}, {0.05f, 0}, 0);
    for (zv::Vec3 expected : {zv::Vec3{}, zv::Vec3{0.05f, 0}, zv::Vec3{}}) {
        frame();
        EXPECT_EQ(m.nextPosition, expected);
        EXPECT_EQ(m.childTransf->transform().localPosition(), zv::Vec3{});
    }
}

TEST_F(FurnitureTest, PlankFromCGoesToBThenShuttlesBetweenBAndC) {
    auto& m = zv::Object::create("mover").addComponent<zorvane::MovePlanks11>();
    m.positionA = &at("plank", {4, 0});
    m.positionB = &at("B", {0, 0});
    m.positionC = &at("C", {4, 0});
    m.speed = 4;
    float minX = 10, maxX = -10;
    for (int i = 0; i < 240; ++i) {
        frame();
        const float x = m.positionA->transform().localPosition().x;
        // The first second is left out because it holds the trip from C to B, 3.9 units at speed 4
        // or about 0.98 s, and its start at x = 4 would spoil the maximum. The rest covers about
        // three legs of the shuttle.
        if (i > 60) minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
    EXPECT_NEAR(minX, 0.1f, 0.1f);
    EXPECT_NEAR(maxX, 3.9f, 0.1f);
}

TEST_F(FurnitureTest, LoopingMoversJumpBackOnArrival) {
    struct Case {
        const char* name;
        // Returns the shared base type by reference so that one table can hold all the variants.
        // The lambdas spell out that return type, since a deduced one would be a copy.
        std::function<zorvane::moveClouds&()> make;
        float end;      // the x the object travels to
        float restart;  // the x it jumps back to
    };
    const Case cases[] = {
        {"cBigMove",
         [&]() -> zorvane::moveClouds& {
             return mover<zorvane::cBigMove>({0, 0}, {20, 0}, 5);
         },
         10, 0},
        {"cSmall1Move",
         [&]() -> zorvane::moveClouds& {
             return mover<zorvane::cSmall1Move>({0, 0}, {20, 0}, 5);
         },
         10, 0},
        {"moveClouds",
         [&]() -> zorvane::moveClouds& {
             return mover<zorvane::moveClouds>({0, 0}, {10, 0}, 5);
         },
         10, 0},
        {"cSmallMove",
         [&]() -> zorvane::moveClouds& {
             auto& m = mover<zorvane::cSmallMove>({0, 0}, {20, 0}, 5);
             // This variant restarts at a separate loop object at x = -3, not at the place where
             // it began.
             m.nextLoopObj = &at("loop", {-3, 0});
             return m;
         },
         10, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variants with their marker at 20 are expected to jump back near 10, while moveClouds
        // itself travels all the way to its marker at 10.
        zorvane::moveClouds& m = c.make();
        zv::Transform& moved = m.childTransf->transform();
        float farthest = 0;
        bool jumped = false;
        // Travel only raises x, so a drop marks the jump. Covering 9.9 units at speed 5 takes
        // about 119 frames, and 150 leaves some room.
        for (int i = 0; i < 150 && !jumped; ++i) {
            const float before = moved.localPosition().x;
            frame();
            jumped = moved.localPosition().x < before;
            if (!jumped) farthest = moved.localPosition().x;
        }
        ASSERT_TRUE(jumped);
        EXPECT_NEAR(farthest, c.end - 0.1f, 0.1f);
        // The object sits exactly on the restart point after the frame of the jump, so that frame
        // adds no travel.
        EXPECT_FLOAT_EQ(moved.localPosition().x, c.restart);
        zv::Object::destroy(&m.object());
        frame();
    }
}

TEST_F(FurnitureTest, TwoCloudsLoopFromTheirOwnStarts) {
    auto& m = mover<zorvane::moveClouds1>({0, 0}, {4, 0}, 4);
    m.cloudSmall = &at("small", {2, 0});
    float smallMin = 10;
    for (int i = 0; i < 90; ++i) {
        frame();
        // Restarting at the other cloud's start would bring the minimum down to 0.
        smallMin = std::min(smallMin, m.cloudSmall->transform().localPosition().x);
    }
    EXPECT_FLOAT_EQ(smallMin, 2.0f) << "the small cloud restarts at its own start";
    EXPECT_GT(m.childTransf->transform().localPosition().x, 0.0f);
}

TEST_F(FurnitureTest, CarriedBottlesSetOffOnTheirTimetable) {
    auto& m = zv::Object::create("mover").addComponent<zorvane::moveToRight>();
    zv::Object* bottles[] = {&at("b1", {0, 0}), &at("b2", {0, 1}), &at("b3", {0, 2}), &at("b4", {0, 3})};
    m.bottle1 = bottles[0];
    m.bottle2 = bottles[1];
    m.bottle3 = bottles[2];
    m.bottle4 = bottles[3];
    // The target is 100 units away, so at speed 1 no bottle arrives during the 25 s.
    m.targetPosObj = &at("T", {100, 0});
    m.speed = 1;
    run(9.0f);
    zv::Object::destroy(bottles[1]);  // broken before it set off
    run(16.0f);                       // 25 s in
    // At speed 1 the distance tells the departure: 23 units after 25 s means 2 s, 7 means 18 s and
    // 1 means 24 s. The loss of the second bottle must not shift the others.
    EXPECT_NEAR(bottles[0]->transform().localPosition().x, 23.0f, 0.1f);
    EXPECT_NEAR(bottles[2]->transform().localPosition().x, 7.0f, 0.1f);
    EXPECT_NEAR(bottles[3]->transform().localPosition().x, 1.0f, 0.1f);
}

TEST_F(FurnitureTest, BoxesFallOnlyAfterTheirReleaseTime) {
    auto& rule = zv::Object::create("release").addComponent<zorvane::boxFall>();
    zv::Object& box = at("box", {0, 0});
    zv::BodyDef2D held;
    // Without gravity the box hangs still; its release shows as a gravity scale of 1.
    held.gravityScale = 0;
    auto& body = box.addComponent<zv::Rigidbody2D>(held);
    rule.box1 = &box;
    rule.box3 = &at("gone", {1, 0});
    zv::Object::destroy(rule.box3.get());
    frame();
    // The rule measures from this stored time, so moving it back stands in for waiting. The limit
    // is exclusive: 3.5 s still holds the box, 3.51 s lets it go.
    rule.time = zv::Time::time() - 3.5f;
    rule.update();
    EXPECT_EQ(body.gravityScale(), 0.0f) << "at 3.5 s exactly box 1 is still held";
    rule.time -= 0.01f;
    rule.update();
    EXPECT_EQ(body.gravityScale(), 1.0f);
    rule.time -= 30.0f;
    rule.update();  // every release is due; the missing box is skipped
}

TEST_F(FurnitureTest, RotatorsTurnAtTheirRate) {
    zv::Object& wheel = zv::Object::create("wheel");
    wheel.addComponent<zorvane::Rotate>();
    zv::Object& fan = zv::Object::create("fan");
    fan.addComponent<zorvane::Rotate2>().degrees = -90;
    run(1.0f);
    // The default rate is -180 degrees per second, 3 degrees a frame, and the fan turns 1.5
    // degrees a frame, so both tolerances allow for one frame more or less.
    EXPECT_NEAR(wheel.transform().localRotation(), -180.0f, 4.0f);
    EXPECT_NEAR(fan.transform().localRotation(), -90.0f, 2.0f);
    zv::Time::setTimeScale(0);
    run(1.0f);
    EXPECT_NEAR(fan.transform().localRotation(), -90.0f, 2.0f) << "a paused game freezes them";
}

TEST_F(FurnitureTest, PendulumIsToppedUpInsideThePushZoneOnly) {
    // With gravity off, a change of spin can come only from the drive and not from the pendulum's
    // own weight.
    zv::Physics2D::setGravity({0, 0});
    struct Case {
        float tilt;      // degrees
        float spin;      // degrees per second, before
        float expected;  // after
    };
    // Zone: −0.1 < sin(tilt / 2) < 0.1, that is |tilt| below about 11.5°; threshold 40.
    for (const Case& c : {Case{5, 20, 40}, Case{5, 80, 80}, Case{-5, -20, -40}, Case{-5, 20, 20},
                          Case{30, 20, 20}, Case{5, -20, -20}}) {
        SCOPED_TRACE(::testing::Message() << c.tilt << " " << c.spin);
        zv::Object& pendulum = zv::Object::create("pendulum");
        auto& body = pendulum.addComponent<zv::Rigidbody2D>();
        pendulum.addComponent<zv::CircleCollider2D>(0.2f);
        auto& drive = pendulum.addComponent<zorvane::swingscript>();
        drive.leftPushRange = -0.1f;
        drive.rightPushRange = 0.1f;
        drive.velocityThreshold = 40;
        frame();
        EXPECT_FLOAT_EQ(body.angularVelocity(), 40.0f) << "set going when it starts";
        pendulum.transform().setRotation(c.tilt);
        // Tilt and spin are set after the first frame, because the drive's start sets the spin to
        // the threshold.
        body.setAngularVelocity(c.spin);
        // At a tilt of 5 degrees sin(2.5°) is about 0.044, inside the zone, so a spin of 20 is
        // raised to 40 while 80 stays. At 30 degrees sin(15°) is about 0.26, outside, and nothing
        // changes. Inside the zone the spin must also have the sign of the tilt: 5 with -20 and -5
        // with 20 are left alone.
        drive.update();
        EXPECT_FLOAT_EQ(body.angularVelocity(), c.expected);
        zv::Object::destroy(&pendulum);
        frame();
    }
}

}  // namespace

// Tweens on a real engine stepped at 1/60 s: arrival, callbacks, delays, time scale, loops, "from",
// stopping, and what happens when the animated object goes away.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_system.hpp"

namespace {

using zv::Ease;
using zv::LoopType;
using zv::Tween;
using zv::Vec3;

// Durations in these tests turn into whole frame counts at this step: 0.5 s is 30 frames, 0.1 s is
// 6. Changing it shifts every count below.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    zv::Engine engine;
    // Members are initialised in declaration order, so this must stay below the engine: the object
    // is created once the engine exists.
    zv::Object& obj = zv::Object::create("obj");
};

TEST_F(TweenTest, MoveArrivesExactlyAtItsDurationAndCompletesOnce) {
    obj.transform().setPosition({0.1f, 0.3f, 0});
    const Vec3 target{-15.3f, 1.7f, -10.0f};
    int done = 0;
    Tween t = Tween::move(obj, target, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; });
    frames(30);
    // Half of a linear second has passed, so x is the mean of start and target: (0.1 - 15.3) / 2 =
    // -7.6.
    EXPECT_NEAR(obj.transform().position().x, (0.1f - 15.3f) / 2, 1e-3f);
    frames(29);
    // Frame 59 must still fall short and frame 60 must land, which pins the duration to the exact
    // frame rather than one early or late.
    EXPECT_NE(obj.transform().position(), target);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(obj.transform().position(), target) << "the end value is written exactly";
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.isActive());
    frames(60);
    EXPECT_EQ(done, 1);
    t.kill(true);  // a dead handle does nothing
    EXPECT_EQ(done, 1);
}

// The start value is sampled when the delay ends, not when the tween is created, so a change made
// by other code during the delay is respected.
TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenPlayingBegins) {
    Tween::localMove(obj, {10, 0, 0}, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
    frames(15);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(0, 0, 0));
    obj.transform().setLocalPosition({4, 0, 0});  // moved by someone else during the delay
    // The first 15 frames use up the rest of the 0.5 s delay and the next 15 play half of the
    // move. From the new start that is 4 + (10 - 4) / 2 = 7; a start read at creation would give
    // 5.
    frames(15 + 15);
    EXPECT_NEAR(obj.transform().localPosition().x, 7.0f, 1e-3f) << "halfway from where it was at the start";
    frames(15);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    zv::Object& ui = zv::Object::create("ui");
    int done = 0;
    Tween::move(obj, {5, 0, 0}, 0.5f).onComplete([&] { ++done; });
    Tween::move(ui, {5, 0, 0}, 0.5f).setUnscaledTime();
    // The setter does the counting here, not a completion callback. Its 0.1 s delay lasts 6
    // frames, so after the 3 frames below it is still waiting when time freezes.
    Tween::to([] { return 0.0f; }, [&](float) { ++done; }, 1.0f, 0.0f).setDelay(0.1f);  // zero length
    frames(3);
    zv::Vec3 held = obj.transform().position();
    // Cleared so that the next check counts just what happens while time stands still.
    done = 0;
    zv::Time::setTimeScale(0);
    // Two seconds of real time: ample for the unscaled 0.5 s tween to finish while the other two
    // stay put.
    frames(120);
    EXPECT_EQ(obj.transform().position(), held);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ui.transform().position(), Vec3(5, 0, 0));
    zv::Time::setTimeScale(1);
    frames(30);
    EXPECT_EQ(obj.transform().position(), Vec3(5, 0, 0));
    // One count is the completion of the move, the other the single setter call of the zero-length
    // tween, which had to resume its delay after the freeze.
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, FromTweenJumpsAtOnceAndReturnsToThePlacedValue) {
    // A star placed at (3, 40) with scale 0.8 drops in from y = 1000 and grows from 0, after a delay.
    obj.transform().setLocalPosition({3, 40, 0});
    obj.transform().setLocalScale({0.8f, 0.8f, 1});
    // from() swaps the roles: the value given becomes the start and the object's present value
    // becomes the end. The start is written immediately, before the delay, so the object never
    // shows at its final place first.
    Tween::localMoveY(obj, 1000.0f, 0.5f).from().setDelay(1.5f).setEase(Ease::OutBounce);
    Tween::scale(obj, 0.0f, 0.5f).from().setDelay(1.5f);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(3, 1000, 0));
    // The single number given to scale() applies to all three axes, z included, yet the way back
    // restores the separate values 0.8, 0.8 and 1.
    EXPECT_EQ(obj.transform().localScale(), Vec3(0, 0, 0));
    frames(60);
    EXPECT_EQ(obj.transform().localPosition().y, 1000.0f) << "still waiting out its delay";
    // This makes 120 frames, or 2 s: the 1.5 s delay plus the 0.5 s of play.
    frames(60);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(3, 40, 0));
    EXPECT_EQ(obj.transform().localScale(), Vec3(0.8f, 0.8f, 1));
}

// Both tweens run on one object at once, and y ends half a second before x. If either wrote the
// whole position, it would overwrite the axis that belongs to the other.
TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesFree) {
    Tween::localMoveX(obj, 6.0f, 1.0f);
    Tween::localMoveY(obj, -2.0f, 0.5f).setEase(Ease::InBack);
    frames(60);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(6, -2, 0));
}

TEST_F(TweenTest, RelativeAndValueVariants) {
    zv::Vec2 v{1, 1};
    zv::Color c = zv::Color::white();
    obj.transform().setLocalPosition({2, 3, 0});
    // With setRelative() the target is an offset from the start: (1, 1) + (2, -1) = (3, 0).
    Tween::to([&] { return v; }, [&](zv::Vec2 x) { v = x; }, zv::Vec2{2, -1}, 0.5f).setRelative();
    Tween::to([&] { return c; }, [&](zv::Color x) { c = x; }, zv::Color::clear(), 1.0f).setEase(Ease::Linear);
    // Combined with from(), the offset gives the starting point instead: (2, 3) + (1, 1) = (3, 4),
    // and the tween ends at (2, 3).
    Tween::localMove(obj, {1, 1, 0}, 0.5f).setRelative().from();  // from 1 unit up-right, back to (2, 3)
    EXPECT_EQ(obj.transform().localPosition(), Vec3(3, 4, 0));
    frames(30);
    EXPECT_EQ(v, zv::Vec2(3, 0));
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    // The clear colour is zero in red as well as in alpha, so every channel fades and red is also
    // at one half here.
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(2, 3, 0));
    frames(30);
    EXPECT_EQ(c, zv::Color::clear());
}

TEST_F(TweenTest, WorldRotationUnderATurnedParent) {
    zv::Object& parent = zv::Object::create("parent");
    parent.transform().setLocalRotation(30);
    zv::Object& child = zv::Object::create("child", &parent);
    Tween::rotate(child, 180.0f, 1.5f);
    Tween::localRotate(obj, -90.0f, 1.5f);
    frames(90);
    EXPECT_NEAR(child.transform().rotation(), 180.0f, 1e-3f);
    // The target is a world angle, so the local one has to make up for the parent: 180 - 30 = 150.
    EXPECT_NEAR(child.transform().localRotation(), 150.0f, 1e-3f);
    // The local angle keeps the sign it was given and is not wrapped to 270.
    EXPECT_EQ(obj.transform().localRotation(), -90.0f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at125, at225;  // value at 1.25 s and 2.25 s of a 0 → 1 linear tween of 1 s
    float end;           // value once it has completed (after 3 s)
};

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastCycle) {
    const LoopCase cases[] = {
        {"restart x3", 3, LoopType::Restart, 0.25f, 0.25f, 1.0f},
        {"yoyo x3", 3, LoopType::Yoyo, 0.75f, 0.25f, 1.0f},
        {"yoyo x2", 2, LoopType::Yoyo, 0.75f, 0.0f, 0.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tween's lambdas hold references to these two locals, so it has to be finished before
        // the iteration ends. The last checks of the loop body confirm that it is.
        float v = 0;
        int done = 0;
        Tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.type)
            .setDelay(0.5f)
            .onComplete([&] { ++done; });
        frames(30 + 75);  // the delay runs once, before the first cycle
        EXPECT_NEAR(v, c.at125, 1e-3f);
        frames(60);
        // With two loops the tween ended at 2 s, so there is no running value to compare at 2.25 s
        // and its completion has already been counted.
        if (c.loops > 2) {
            EXPECT_NEAR(v, c.at225, 1e-3f);
        }
        EXPECT_EQ(done, c.loops > 2 ? 0 : 1);
        // In total 30 + 75 + 60 + 45 = 210 frames, or 3.5 s: the half-second delay and three
        // cycles.
        frames(45);
        EXPECT_EQ(v, c.end);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilled) {
    int done = 0;
    Tween t = Tween::punchScale(obj, {0.1f, 0.1f, 0.1f}, 1.0f, 1, 1.0f)
                  .setLoops(-1, LoopType::Yoyo)
                  .onComplete([&] { ++done; });
    frames(600);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(done, 0);
    // Completing an endless tween by force still runs its callback and settles on an end value.
    // For a punch that is the scale it started from, so no leftover swing remains.
    EXPECT_EQ(Tween::killAll(obj, true), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj.transform().localScale(), Vec3(1, 1, 1));
}

// Three cases are told apart: a running tween, one still in its delay, and a follower that
// animates another object but hangs on a killed tween.
TEST_F(TweenTest, KillAllStopsOnlyThatObjectsTweens) {
    zv::Object& other = zv::Object::create("other");
    int done = 0, followerDone = 0;
    Tween::move(obj, {10, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; });
    // The delay lasts 36 frames, so this tween has not begun when the kill comes at frame 30.
    Tween first = Tween::scale(obj, 2.0f, 1.0f).setDelay(0.6f);
    first.then(Tween::move(other, {0, 0, 0}, 0.1f).onComplete([&] { ++followerDone; }));
    Tween::move(other, {-4, 0, 0}, 1.0f);
    frames(30);

    // Counts the move and the delayed scale. The chained follower animates the other object and is
    // not among them.
    EXPECT_EQ(Tween::killAll(obj), 2);
    EXPECT_FALSE(Tween::isTweening(obj));
    EXPECT_TRUE(Tween::isTweening(other));
    const Vec3 stopped = obj.transform().position();
    EXPECT_NEAR(stopped.x, 5.0f, 1e-3f);
    frames(60);
    EXPECT_EQ(obj.transform().position(), stopped);
    EXPECT_EQ(obj.transform().localScale(), Vec3(1, 1, 1)) << "killed during its delay";
    EXPECT_EQ(done, 0);
    EXPECT_EQ(followerDone, 0) << "a chain ends with a tween killed before it completed";
    EXPECT_EQ(other.transform().position(), Vec3(-4, 0, 0));
}

// The kill comes 2 frames into a 1 s delay, so completing must work even for a tween that has not
// begun to play.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallbackOnce) {
    int done = 0;
    Tween t = Tween::move(obj, {1, 2, 0}, 5.0f).setDelay(1.0f).onComplete([&] { ++done; });
    frames(2);
    EXPECT_TRUE(Tween::kill(t.id(), true));
    // The id is no longer known after the first kill, so a repeated call reports false and cannot
    // run the callback twice.
    EXPECT_FALSE(Tween::kill(t.id(), true));
    EXPECT_EQ(obj.transform().position(), Vec3(1, 2, 0));
    frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyingTheObjectEndsItsTweensSilently) {
    float alpha = 1.0f;
    int setterCallsAfterDestroy = 0, done = 0;
    bool destroyed = false;
    Tween move = Tween::move(obj, {3, 3, 0}, 1.0f).onComplete([&] { ++done; });
    // A value tween knows only its getter and setter. setTarget() is what ties its life to the
    // object; without that link the destruction below would not end it.
    Tween::to([&] { return alpha; },
              [&](float a) {
                  alpha = a;
                  if (destroyed) ++setterCallsAfterDestroy;
              },
              0.0f, 1.0f)
        .setTarget(obj)
        .onComplete([&] { ++done; });
    frames(10);
    zv::Object::destroy(&obj);
    frames(1);  // the object is freed at the end of this frame
    // Set only after the frame that frees the object, because destruction is deferred and setter
    // calls up to then are legitimate.
    destroyed = true;
    frames(120);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(setterCallsAfterDestroy, 0);
    EXPECT_FALSE(move.isActive());
    // Nothing may linger in the system: a tween left behind would keep lambdas that refer to the
    // object or to locals of its creator.
    EXPECT_EQ(engine.system<zv::TweenSystem>().getCount(), 0);
}

// A tween with no object belongs to the scene and ends when it unloads. One tied to an object
// follows that object, and dontDestroyOnLoad() carries the loader past the unload.
TEST_F(TweenTest, UnlinkedValueTweensEndWithTheSceneAndLinkedOnesSurviveOnLongLivedObjects) {
    zv::Object& loader = zv::Object::create("loader");
    zv::Object::dontDestroyOnLoad(loader);
    float v = 0;
    Tween scenic = Tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Tween spin = Tween::localRotate(loader, 180.0f, 1.0f);
    frames(10);
    engine.unloadScene();
    EXPECT_FALSE(scenic.isActive());
    EXPECT_TRUE(spin.isActive());
    // Taken after the unload, so any later write by the ended tween would show up as a difference.
    const float held = v;
    frames(60);
    EXPECT_EQ(v, held);
    EXPECT_EQ(loader.transform().localRotation(), 180.0f);
}

TEST_F(TweenTest, ThenPlaysTweensInTurn) {
    std::vector<int> order;
    Tween a = Tween::localMoveX(obj, 1.0f, 0.5f).onComplete([&] { order.push_back(1); });
    // The second then() attaches to the tween passed to the first one, not to a, so the three run
    // in a row rather than two starting together.
    a.then(Tween::localMoveY(obj, 1.0f, 0.5f).setDelay(0.25f).onComplete([&] {
         order.push_back(2);
     })).then(Tween::scale(obj, 3.0f, 0.5f).onComplete([&] { order.push_back(3); }));
    frames(30);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(1, 0, 0)) << "the second waits for the first";
    // Frame 44, one short of the end of the 15-frame delay, which is counted from the completion
    // of the first tween and not from its creation.
    frames(14);
    EXPECT_EQ(obj.transform().localPosition().y, 0.0f) << "then its own delay";
    // Frame 75 = 30 + 15 + 30, where the second tween arrives. The third then needs frames 76 to
    // 105.
    frames(31);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(obj.transform().localScale(), Vec3(1, 1, 1)) << "the third starts on the frame after";
    frames(30);
    EXPECT_EQ(obj.transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // A completion that starts many tweens (growing the system's list) and kills another one.
    std::vector<zv::Object*> extras;
    for (int i = 0; i < 50; ++i) extras.push_back(&zv::Object::create("extra"));
    Tween victim = Tween::scale(obj, 4.0f, 1.0f);
    int started = 0;
    // The callback fires on frame 6, while the system is working through its tweens. Starting and
    // killing from there must leave that pass intact, including for the tween being completed.
    Tween::move(obj, {1, 0, 0}, 0.1f).onComplete([&] {
        for (zv::Object* e : extras) Tween::move(*e, {0, 5, 0}, 0.1f).onComplete([&] { ++started; });
        victim.kill();
        Tween::killAll(obj);  // includes the tween whose callback is running
    });
    frames(6);
    EXPECT_FALSE(victim.isActive());
    EXPECT_EQ(started, 0) << "tweens born in a callback start on the next frame";
    // The new tweens get their first step on frame 7 and so finish on frame 12.
    frames(6);
    EXPECT_EQ(started, 50);
    EXPECT_EQ(extras.back()->transform().position(), Vec3(0, 5, 0));
}

TEST_F(TweenTest, AFailingCallbackOrSetterIsLoggedAndTheOtherTweensRunOn) {
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it is taken off again before the checks: a failed
    // ASSERT returns from the test early and would otherwise leave the log writing to a dead
    // object.
    zv::Log::setSink([&](std::string_view l) { lines.emplace_back(l); });
    zv::Object& other = zv::Object::create("other");
    int calls = 0;
    Tween::move(obj, {1, 0, 0}, 0.1f).onComplete([&] {
        ++calls;
        throw std::runtime_error("boom");
    });
    Tween bad =
        Tween::to([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    Tween::move(other, {2, 0, 0}, 0.1f);
    frames(12);
    zv::Log::setSink(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bad.isActive());
    EXPECT_EQ(other.transform().position(), Vec3(2, 0, 0));
    // Exactly two lines over 12 frames show that the tween with the failing setter was dropped
    // after one error instead of failing again each frame.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("bad setter"), std::string::npos);
    // This tween has an object, and the message names it so that the culprit can be found in a
    // scene.
    EXPECT_NE(lines[1].find("'obj'"), std::string::npos);
    EXPECT_NE(lines[1].find("boom"), std::string::npos);
}

}  // namespace

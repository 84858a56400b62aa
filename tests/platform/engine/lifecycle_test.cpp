// Lifecycle order, handles, delayed calls and routines of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace {

// Drives an engine through single frames or stretches of game time and checks when components are
// called back. Recording components append to this shared log, and the tests compare it with the
// exact order expected. Objects come from the static Object::create, so the fixture's engine has
// to exist first. Other tests count calls or time stamps to show that delayed calls, routines and
// physics steps follow scaled time. Destruction is requested at once but carried out when a frame
// runs, so tests run a frame before they expect an object to be gone.
std::vector<std::string> g_log;

// Records every callback it receives, prefixed with its object's name.
class Recorder : public zv::Component {
public:
    void awake() override { rec("awake"); }
    void onEnable() override { rec("onEnable"); }
    void start() override { rec("start"); }
    void update() override { if (logUpdates) rec("update"); }
    void onDisable() override { rec("onDisable"); }
    void onDestroy() override { rec("onDestroy"); }
    // Off by default, so that the expected logs of most tests needn't list an entry for each
    // frame.
    bool logUpdates = false;

private:
    // Reads the object's name at the time of the call, so the object must still be usable during
    // onDestroy.
    void rec(const char* what) { g_log.push_back(object().name() + "." + what); }
};

// Overrides no hook; it serves as an owner for delayed calls and as a target for handles.
class PlainComponent : public zv::Component {};

class EngineTest : public ::testing::Test {
protected:
    // Clearing before the test and not after it also drops anything logged while the previous
    // test's engine was being destroyed.
    void SetUp() override { g_log.clear(); }
    zv::Engine engine;
};

// awake and onEnable run inside addComponent, while start waits for the first frame and is
// followed by update in that same frame: two frames give one start and two updates. Switching the
// object off and on repeats onDisable and onEnable but not awake or start. The last frame brings
// no update for the object marked for destruction.
TEST_F(EngineTest, CallbacksRunInLifecycleOrder) {
    auto& o = zv::Object::create("A");
    auto& r = o.addComponent<Recorder>();
    r.logUpdates = true;
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.awake", "A.onEnable"}));
    engine.runFrame(1 / 60.f);
    engine.runFrame(1 / 60.f);
    o.setActive(false);
    o.setActive(true);
    zv::Object::destroy(&o);
    EXPECT_EQ(g_log.back(), "A.onEnable") << "destruction waits for the end of the frame";
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.awake", "A.onEnable", "A.start", "A.update", "A.update",
                                               "A.onDisable", "A.onEnable", "A.onDisable", "A.onDestroy"}));
}

// The child is active itself but sits under an inactive parent, so even awake is held back until
// the parent is activated.
TEST_F(EngineTest, InactiveObjectsAreAwokenOnFirstActivation) {
    auto& parent = zv::Object::create("P");
    parent.setActive(false);
    auto& child = zv::Object::create("C", &parent);
    child.addComponent<Recorder>();
    engine.runFrame(1 / 60.f);
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.awake", "C.onEnable", "C.start"}));
}

TEST_F(EngineTest, OnlyOverriddenHooksAreListed) {
    EXPECT_EQ(zv::Component::hooksOf<PlainComponent>(), 0u);
    // Recorder overrides six callbacks, yet the mask holds the update bit alone: awake, start and
    // the enable, disable and destroy callbacks aren't part of it.
    EXPECT_EQ(zv::Component::hooksOf<Recorder>(), zv::kHookUpdate);
}

TEST_F(EngineTest, HandlesReadEmptyOnceTheObjectIsGone) {
    auto& o = zv::Object::create("A");
    auto& c = o.addComponent<PlainComponent>();
    zv::Handle<zv::Object> ho = o.handle();
    zv::Handle<PlainComponent> hc(&c);
    // Destruction is due after 0.5 s. The checks at 0.45 s and 0.55 s lie on either side, with
    // room for the length of a frame.
    zv::Object::destroy(&o, 0.5f);
    engine.runFor(0.45f);
    EXPECT_TRUE(ho);
    EXPECT_TRUE(hc);
    engine.runFor(0.1f);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_EQ(hc.get(), nullptr);
}

TEST_F(EngineTest, DestroyingAParentDestroysItsChildren) {
    auto& p = zv::Object::create("P");
    auto& ch = zv::Object::create("C", &p);
    ch.addComponent<Recorder>();
    zv::Handle<zv::Object> hch = ch.handle();
    zv::Object::destroy(&p);
    engine.runFrame(1 / 60.f);
    EXPECT_FALSE(hch);
    EXPECT_EQ(g_log.back(), "C.onDestroy");
}

TEST_F(EngineTest, DelayedCallsStandStillAtTimeScaleZero) {
    auto& o = zv::Object::create("A");
    auto& c = o.addComponent<PlainComponent>();
    int calls = 0;
    c.invoke("tick", 1.0f, [&] { ++calls; });
    EXPECT_TRUE(c.isInvoking("tick"));
    engine.runFor(0.5f);
    zv::Time::setTimeScale(0);
    engine.runFor(5.0f);
    EXPECT_EQ(calls, 0);
    zv::Time::setTimeScale(1);
    engine.runFor(0.55f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.isInvoking("tick"));
}

TEST_F(EngineTest, DelayedCallsEndWithTheirOwner) {
    auto& o = zv::Object::create("A");
    auto& c = o.addComponent<PlainComponent>();
    int calls = 0;
    c.invoke("tick", 0.5f, [&] { ++calls; });
    c.invokeRepeating("rep", 0.1f, 0.1f, [&] { ++calls; });
    // The repeating call is cancelled by name; `tick` is left pending, so its silence comes from
    // the owner's destruction.
    c.cancelInvoke("rep");
    zv::Object::destroy(&o);
    engine.runFor(1.0f);
    EXPECT_EQ(calls, 0);
}

class Waiter : public zv::Component {
public:
    std::vector<float> stamps;
    // Each stamp marks a stage reached: the start, the end of a 0.5 s wait, and the frame after
    // that. The number of stamps tells where the routine stands.
    zv::Routine run() {
        stamps.push_back(zv::Time::time());
        co_await zv::WaitForSeconds(0.5f);
        stamps.push_back(zv::Time::time());
        co_await zv::NextFrame{};
        stamps.push_back(zv::Time::time());
    }
};

TEST_F(EngineTest, RoutinesWaitOnGameTime) {
    auto& o = zv::Object::create("A");
    auto& w = o.addComponent<Waiter>();
    w.startRoutine(w.run());
    ASSERT_EQ(w.stamps.size(), 1u) << "a routine runs at once up to its first wait";
    zv::Time::setTimeScale(0);
    engine.runFor(2.0f);
    EXPECT_EQ(w.stamps.size(), 1u);
    zv::Time::setTimeScale(1);
    engine.runFor(0.5f);
    ASSERT_EQ(w.stamps.size(), 2u);
    // A wait can end only when a frame runs, so the stamp may be late by up to one frame of 1/60
    // s.
    EXPECT_NEAR(w.stamps[1], 0.5f, 1.0f / 60.0f + 1e-4f);
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(w.stamps.size(), 3u);
}

// Reactivating the object doesn't bring the routine back: 1 s is past its 0.5 s wait, and there is
// still just the first stamp.
TEST_F(EngineTest, RoutinesEndWhenTheirObjectIsDeactivated) {
    auto& o = zv::Object::create("A");
    auto& w = o.addComponent<Waiter>();
    w.startRoutine(w.run());
    o.setActive(false);
    o.setActive(true);
    engine.runFor(1.0f);
    EXPECT_EQ(w.stamps.size(), 1u);
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTime) {
    class Stepper : public zv::Component {
    public:
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto& s = zv::Object::create("S").addComponent<Stepper>();
    engine.runFor(1.0f);
    // 50 steps in one second mean a fixed step of 0.02 s, independent of the frame rate.
    EXPECT_EQ(s.steps, 50);
    zv::Time::setTimeScale(0);
    engine.runFor(1.0f);
    EXPECT_EQ(s.steps, 50);
}

// The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2)
// to (1, 4). Setting a world position runs this backwards: (0, 0) less (1, 2) is (-1, -2), turned
// back (-2, 1), and halved (-1, 0.5).
TEST_F(EngineTest, WorldTransformsComposeThroughParents) {
    auto& p = zv::Object::create("P");
    auto& c = zv::Object::create("C", &p);
    p.transform().setLocalPosition({1, 2, 0});
    p.transform().setLocalRotation(90);
    p.transform().setLocalScale({2, 2, 1});
    c.transform().setLocalPosition({1, 0, 0});
    zv::Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    c.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().localPosition().x, -1, 1e-5);
    EXPECT_NEAR(c.transform().localPosition().y, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(c.transform().lossyScale().x, 2);
}

}  // namespace

namespace {

// A component that destroys its object while being created gets no start and no further onEnable.
class SelfDestroyer : public zv::Component {
public:
    void awake() override {
        g_log.push_back("awake");
        zv::Object::destroy(&object());
    }
    void onEnable() override { g_log.push_back("onEnable"); }
    void start() override { g_log.push_back("start"); }
};

// The request made in awake counts at once, although the object is removed later: onEnable, which
// would normally follow within addComponent, is already left out.
TEST_F(EngineTest, AnObjectDestroyedWhileBeingCreatedNeverStarts) {
    zv::Object::create("X").addComponent<SelfDestroyer>();
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"awake"}));
}

// A pending start survives being disabled. Enabling the component while its object is inactive
// calls nothing; onEnable comes when both are on again, and start in the next frame.
TEST_F(EngineTest, AComponentDisabledBeforeItsFirstFrameStartsOnceEnabledAgain) {
    auto& o = zv::Object::create("A");
    auto& r = o.addComponent<Recorder>();
    r.setEnabled(false);
    engine.runFrame(1 / 60.f);
    engine.runFrame(1 / 60.f);
    o.setActive(false);
    r.setEnabled(true);
    engine.runFrame(1 / 60.f);
    o.setActive(true);
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A.awake", "A.onEnable", "A.onDisable", "A.onEnable", "A.start"}));
}

// Destroys another object's component in its update, and adds a new updating component.
class Meddler : public zv::Component {
  public:
    // Changes the set of updating components while the engine is walking it. The handle reads
    // empty once the victim is gone, so later frames don't destroy it again, and `added` makes
    // sure a single object is created.
    void update() override {
        if (victim) zv::Component::destroy(victim.get());
        if (!added) added = &zv::Object::create("New").addComponent<Recorder>();
        if (added) added->logUpdates = true;
    }
    zv::Handle<Recorder> victim;
    Recorder* added = nullptr;
};

TEST_F(EngineTest, UpdatesSkipWhatIsDestroyedAndAddedDuringTheWalk) {
    auto& m = zv::Object::create("M").addComponent<Meddler>();
    auto& v = zv::Object::create("V").addComponent<Recorder>();
    v.logUpdates = true;
    m.victim = &v;
    engine.runFrame(1 / 60.f);  // first frame: starts only, V is destroyed at its end
    // New's awake and onEnable fall before this point, since Meddler's update adds it during the
    // first frame. Its start comes in the next frame together with its first update, which gives
    // three updates in three frames.
    g_log.clear();
    for (int i = 0; i < 3; ++i) engine.runFrame(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"New.start", "New.update", "New.update", "New.update"}));
}

// The lookup reflects changes at once, with no frame in between: an enabled, active camera tagged
// MainCamera wins, and otherwise the first camera is the fallback. Disabling the component,
// deactivating its object and requesting destruction each take the tagged camera out of the
// choice.
TEST_F(EngineTest, TheMainCameraFollowsEnablingTaggingAndDestruction) {
    EXPECT_EQ(zv::Camera::main(), nullptr);
    auto& first = zv::Object::create("First").addComponent<zv::Camera>();
    auto& tagged = zv::Object::create("Tagged");
    auto& main = tagged.addComponent<zv::Camera>();
    EXPECT_EQ(zv::Camera::main(), &first) << "no camera is tagged: the first one";
    tagged.setTag("MainCamera");
    EXPECT_EQ(zv::Camera::main(), &main);
    main.setEnabled(false);
    EXPECT_EQ(zv::Camera::main(), &first);
    main.setEnabled(true);
    tagged.setActive(false);
    EXPECT_EQ(zv::Camera::main(), &first);
    tagged.setActive(true);
    zv::Object::destroy(&tagged);
    EXPECT_EQ(zv::Camera::main(), &first) << "a camera being destroyed is no longer found";
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(zv::Camera::main(), &first);
    zv::Object::destroy(&first.object());
    engine.runFrame(1 / 60.f);
    EXPECT_EQ(zv::Camera::main(), nullptr);
}

}  // namespace

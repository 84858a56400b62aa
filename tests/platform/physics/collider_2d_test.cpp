/*
 * Drives the 2D physics through whole simulated scenes: objects are dropped, time is run, and the
 * resting heights and recorded events are compared with values from simple mechanics. Recorder
 * components note the collisions and triggers that reach an object. Several tests change a
 * collider, its object or its transform between runs, to show that the simulation follows the
 * component's current state. Parameterised suites repeat one scene for different switches, radii
 * or drop positions.
 */
#include <cmath>
#include <functional>

#include "physics_fixture.hpp"

using namespace zv;

TEST_F(PhysicsTest, ContactBeginIsDeliveredOnceWithTheVelocityBeforeImpact) {
    Object& floor = makeFloor();
    Recorder& floorLog = floor.addComponent<Recorder>();
    // The ball's lowest point starts h above the floor, so it lands at sqrt(2 * 9.81 * 2), about
    // 6.26 units per second. The wide tolerance below allows for motion in discrete steps.
    const float h = 2.0f;
    Object& ball = makeBall({0, h + 0.25f}, 0.25f);
    Recorder& ballLog = ball.addComponent<Recorder>();
    run(2.0f);
    ASSERT_EQ(ballLog.hits.size(), 1u);
    ASSERT_EQ(floorLog.hits.size(), 1u);
    // Mind the sides in the ball's copy: velocity is the ball's own and otherVelocity the floor's,
    // yet rigidbody and gameObject() belong to the floor and otherRigidbody to the ball.
    const Collision2D& c = ballLog.hits[0];
    // Captured when the contact began, before the solver stopped the ball.
    EXPECT_NEAR(c.velocity.y, -std::sqrt(2 * 9.81f * h), 0.25f);
    EXPECT_EQ(c.otherVelocity, Vec2(0, 0));
    EXPECT_EQ(c.rigidbody, nullptr);  // the floor is static
    EXPECT_EQ(c.otherRigidbody, &body(ball));
    EXPECT_EQ(&c.gameObject(), &floor);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(c.contacts[0].normal.y, -1.0f, 1e-3f);  // from the ball towards the floor
    // The floor's side sees the same contact the other way round.
    const Collision2D& f = floorLog.hits[0];
    EXPECT_EQ(&f.gameObject(), &ball);
    EXPECT_NEAR(f.otherVelocity.y, c.velocity.y, 1e-5f);
    EXPECT_NEAR(f.contacts[0].normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, EventsReachTheBodysObjectFromAColliderOnAChild) {
    makeFloor();
    Object& ball = makeBall({0, 1}, 0.25f);
    // With its own circle off, the ball can touch the floor only through the child. Resting at 0.5
    // and not 0.25 shows which circle carried it.
    ball.getComponent<CircleCollider2D>()->setEnabled(false);
    Object& shell = Object::create("shell", &ball);
    shell.transform().setLocalPosition({0, 0});
    shell.addComponent<CircleCollider2D>().setRadius(0.5f);
    Recorder& parentLog = ball.addComponent<Recorder>();
    Recorder& childLog = shell.addComponent<Recorder>();
    run(1.5f);
    EXPECT_EQ(parentLog.hits.size(), 1u);
    EXPECT_EQ(childLog.hits.size(), 1u);
    EXPECT_NEAR(pos(ball).y, 0.5f, 0.02f);  // rests on the child's larger circle
}

TEST_F(PhysicsTest, DynamicBodyEnteringATriggerIsReportedToBothSidesAndPassesThrough) {
    Object& water = Object::create("water");
    water.transform().setPosition({0, 0});
    BoxCollider2D& area = water.addComponent<BoxCollider2D>();
    area.setSize({4, 1});
    area.setTrigger(true);
    Recorder& waterLog = water.addComponent<Recorder>();
    Object& ball = makeBall({0, 2}, 0.25f, "bottle");
    Recorder& ballLog = ball.addComponent<Recorder>();
    run(1.5f);
    EXPECT_EQ(waterLog.triggeredBy, std::vector<std::string>{"bottle"});
    EXPECT_EQ(ballLog.triggeredBy, std::vector<std::string>{"water"});
    EXPECT_TRUE(waterLog.hits.empty());
    // The area ends at y = -0.5, so a ball held up by it would never get this low. Free fall for
    // 1.5 s covers about 11 units.
    EXPECT_LT(pos(ball).y, -2.0f);
}

// Every way of switching the floor off has the same signature, so each gets both the floor and its
// parent and uses the one it needs.
struct SwitchOff {
    const char* name;
    std::function<void(Object& floor, Object& floorParent)> apply;
};

class SwitchedOffFloor : public PhysicsTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchedOffFloor, CollidesWithNothingAndAgainWhenSwitchedBackOn) {
    Object& parent = Object::create("level");
    Object& floor = makeFloor({0, -0.5f}, {20, 1}, &parent);
    Recorder& log = floor.addComponent<Recorder>();
    Object& ball = makeBall({0, 1});
    GetParam().apply(floor, parent);
    run(1.0f);
    EXPECT_LT(pos(ball).y, -1.0f);
    EXPECT_TRUE(log.hits.empty());
    EXPECT_EQ(Physics2D::overlapPoint({0, -0.5f}), nullptr);
    // Back on: a second ball lands on it.
    floor.setActive(true);
    // All three switches are turned back on whichever one the parameter used, so one test body
    // serves every case.
    parent.setActive(true);
    floor.getComponent<BoxCollider2D>()->setEnabled(true);
    // Dropped at x = 3, away from the first ball, which is already below the floor.
    Object& second = makeBall({3, 1}, 0.25f, "second");
    run(1.0f);
    EXPECT_NEAR(pos(second).y, 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchedOffFloor,
    ::testing::Values(SwitchOff{"DisabledCollider",
                                [](Object& f, Object&) {
                                    f.getComponent<BoxCollider2D>()->setEnabled(false);
                                }},
                      SwitchOff{"InactiveObject", [](Object& f, Object&) { f.setActive(false); }},
                      SwitchOff{"InactiveParent", [](Object&, Object& p) { p.setActive(false); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, InactiveBodyStopsAndResumesWhereItsTransformIs) {
    Object& ball = makeBall({0, 5});
    run(0.2f);
    ball.setActive(false);
    float y = pos(ball).y;
    run(0.5f);
    EXPECT_FLOAT_EQ(pos(ball).y, y);
    // Moved while inactive: on reactivation the body must start from the transform and not from
    // where it stopped.
    ball.transform().setPosition({2, 8});
    ball.setActive(true);
    engine.runFrame(1.0f / 60);
    engine.runFrame(1.0f / 60);
    EXPECT_NEAR(pos(ball).x, 2.0f, 1e-4f);
    // Even at the roughly 2 units per second gained in the first 0.2 s, two frames cover only
    // about 0.07, within the tolerance.
    EXPECT_NEAR(pos(ball).y, 8.0f, 0.1f);
}

struct RadiusCase {
    float radius;
    float restingY;  // NAN: falls through the floor
};

class RadiusChange : public PhysicsTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(RadiusChange, ChangesContactsAtRunTime) {
    makeFloor();
    Object& ball = makeBall({0, 0.5f}, 0.5f);
    run(0.5f);
    // The ball is already resting at 0.5. A radius of 0.86 makes it overlap the floor, so it must
    // be pushed up; 0.2 leaves a gap to fall through; 0 removes the contact altogether.
    ball.getComponent<CircleCollider2D>()->setRadius(GetParam().radius);
    run(1.0f);
    // NAN compares unequal to everything, itself included, so the falling case needs isnan.
    if (std::isnan(GetParam().restingY))
        EXPECT_LT(pos(ball).y, -1.0f);
    else
        EXPECT_NEAR(pos(ball).y, GetParam().restingY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RadiusChange,
                         ::testing::Values(RadiusCase{0.86f, 0.86f}, RadiusCase{0.2f, 0.2f},
                                           RadiusCase{0.0f, NAN}));

// Nothing is run between a change and the query after it, so no simulation step can be relied on
// to apply the new radius.
TEST_F(PhysicsTest, ZeroRadiusHasNoShapeUntilItGrowsAndQueriesSeeTheChangeAtOnce) {
    Object& ball = makeBall({0, 0}, 4.5f);
    body(ball).setKinematic(true);
    CircleCollider2D& circle = *ball.getComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::overlapPoint({4, 0}), &circle);
    circle.setRadius(0);
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(circle.hasShape());
    circle.setRadius(0.86f);
    EXPECT_EQ(Physics2D::overlapPoint({0.8f, 0}), &circle);
    EXPECT_EQ(Physics2D::overlapPoint({1.0f, 0}), nullptr);
}

TEST_F(PhysicsTest, ColliderSizeFollowsTheWorldScale) {
    makeFloor();
    Object& ball = makeBall({0, 1}, 0.86f);
    ball.transform().setLocalScale({0.35f, 0.35f, 1});
    run(1.5f);
    // The scaled radius is 0.86 * 0.35 = 0.301. Restoring the scale then makes the resting ball
    // overlap the floor, and it has to be pushed up to 0.86.
    EXPECT_NEAR(pos(ball).y, 0.86f * 0.35f, 0.02f);
    ball.transform().setLocalScale({1, 1, 1});
    run(1.0f);
    EXPECT_NEAR(pos(ball).y, 0.86f, 0.03f);
}

struct LDrop {
    float x;
    float restingY;
};

class ConcavePolygon : public PhysicsTest, public ::testing::WithParamInterface<LDrop> {};

// A convex hull would close the notch with a slope from (3, 1) to (1, 3), at height 1.8 above x =
// 2.2. Resting at 1.2, the arm's top at 1 plus the radius 0.2, proves the notch is open.
TEST_P(ConcavePolygon, LShapeCollidesAsItsOutlineNotItsHull) {
    Object& l = Object::create("L");
    l.addComponent<PolygonCollider2D>().setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    Object& ball = makeBall({GetParam().x, 5}, 0.2f);
    run(2.0f);
    EXPECT_NEAR(pos(ball).y, GetParam().restingY, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ConcavePolygon,
                         ::testing::Values(LDrop{0.5f, 3.2f},    // on the tall arm
                                           LDrop{2.2f, 1.2f}));  // in the notch, on the short arm

TEST_F(PhysicsTest, DestroyedObjectGetsNoEventCollectedInTheSameStep) {
    // Two balls land in the same step; whichever hears of it first removes the other.
    struct Remover : Component {
        Handle<Object> other;
        int heard = 0;
        void onCollisionEnter2D(const Collision2D&) override {
            ++heard;
            Object::destroy(other.get());
        }
    };
    makeFloor();
    Object& a = makeBall({-2, 1});
    Object& b = makeBall({2, 1});
    Remover& ra = a.addComponent<Remover>();
    Remover& rb = b.addComponent<Remover>();
    ra.other = &b;
    rb.other = &a;
    // The references ra and rb dangle once their objects are gone. The handles are tested first,
    // and short-circuiting keeps the condition from reading either count after a removal.
    Handle<Remover> ha(&ra), hb(&rb);
    engine.runUntil([&] { return !ha || !hb || ra.heard + rb.heard > 0; }, 2.0f);
    // Had the removed ball still received its own event, the total would be 2 or the survivor
    // would be gone as well.
    EXPECT_EQ((ha ? ha->heard : 0) + (hb ? hb->heard : 0), 1);
}

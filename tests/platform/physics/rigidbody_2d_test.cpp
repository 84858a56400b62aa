/*
 * Checks how a body and its object's transform drive each other: simulated motion is written to
 * the transform, and a transform moved by code moves the body. The other tests cover forces,
 * sleep, destruction and gravity. Each builds its scene from the fixture's helpers, runs simulated
 * time and compares the result with hand-worked motion, so the tolerances allow for stepping in
 * fixed 0.02 s slices.
 */
#include <cmath>

#include "physics_fixture.hpp"

using namespace zv;

TEST_F(PhysicsTest, BallFallsUnderGravityAndRestsOnTheFloor) {
    makeFloor();
    Object& ball = makeBall({0, 3}, 0.25f);
    run(0.5f);
    // Free fall: about g t² / 2 after half a second (1.23 m).
    EXPECT_NEAR(pos(ball).y, 3 - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(body(ball).velocity().y, -4.0f);
    run(2.0f);
    EXPECT_NEAR(pos(ball).y, 0.25f, 0.02f);
    EXPECT_NEAR(body(ball).velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, PoseIsWrittenBackAsLocalValuesUnderAMovedAndTurnedParent) {
    makeFloor();
    Object& parent = Object::create("parent");
    parent.transform().setPosition({4, 1});
    parent.transform().setRotation(90);
    Object& ball = makeBall({0, 0}, 0.25f);
    ball.transform().setParent(&parent.transform(), false);
    // The parent's quarter turn makes local x point up in the world, so falling shows as a
    // shrinking local x: resting at world y 0.25 means local x = -0.75.
    ball.transform().setLocalPosition({1, 0});  // world (4, 2)
    run(2.0f);
    EXPECT_NEAR(pos(ball).x, 4.0f, 0.01f);
    EXPECT_NEAR(pos(ball).y, 0.25f, 0.02f);
    EXPECT_NEAR(body(ball).position().x, pos(ball).x, 1e-4f);
    EXPECT_NEAR(body(ball).position().y, pos(ball).y, 1e-4f);
}

TEST_F(PhysicsTest, MovingADynamicTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Object& ball = makeBall({0, 10});
    Rigidbody2D& rb = body(ball);
    rb.setGravityScale(0);
    rb.setVelocity({2, 0});
    run(0.2f);
    ball.transform().setPosition({-5, 3});
    // One frame of 1/60 s is shorter than a 0.02 s physics step and may hold none; two frames last
    // 0.033 s and cover at least one step's length.
    engine.runFrame(1.0f / 60);
    engine.runFrame(1.0f / 60);
    EXPECT_NEAR(pos(ball).y, 3.0f, 1e-4f);
    EXPECT_LT(pos(ball).x, -4.8f);
    // Moving at 2 units/s for at most a few hundredths of a second gives about -4.93; staying at
    // -5 would mean the teleport had stopped the body.
    EXPECT_GT(pos(ball).x, -5.0f);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
}

namespace {
// Moves its object along x at a steady 1 unit/s, once per physics step.
struct StepMover : Component {
    void fixedUpdate() override { transform().translate({0.02f, 0, 0}); }
};
}  // namespace

TEST_F(PhysicsTest, KinematicPlankMovedThroughItsParentCarriesABox) {
    Object& mover = Object::create("mover");
    Object& plank = Object::create("plank", &mover);
    plank.transform().setLocalPosition({0, 1});
    plank.addComponent<Rigidbody2D>().setKinematic(true);
    plank.addComponent<BoxCollider2D>().setSize({6, 0.2f});
    Object& box = Object::create("box");
    // The plank's top is at 1 + 0.1 and the box's half height is 0.25, so the box starts just
    // touching it at 1.35.
    box.transform().setPosition({0, 1.35f});
    box.addComponent<Rigidbody2D>();
    box.addComponent<BoxCollider2D>().setSize({0.5f, 0.5f});
    run(0.5f);  // settle
    float startX = pos(box).x;
    // The component sits on the parent, which has no body of its own, so the plank's body has to
    // follow a change made above it in the hierarchy.
    StepMover& drive = mover.addComponent<StepMover>();
    run(2.0f);
    drive.setEnabled(false);
    run(0.1f);
    EXPECT_NEAR(body(plank).position().x, 2.0f, 0.05f);
    // Friction takes the box up to the plank's speed within a fraction of a second.
    EXPECT_NEAR(pos(box).x - startX, 2.0f, 0.25f);
    EXPECT_NEAR(pos(box).y, 1.35f, 0.05f);
    EXPECT_NEAR(body(plank).velocity().x, 0.0f, 1e-5f);  // the drive is not left on the body
}

TEST_F(PhysicsTest, ForceActsForOneStepAndImpulseChangesVelocityAtOnce) {
    Object& a = makeBall({0, 0});
    Object& b = makeBall({5, 0});
    for (Object* o : {&a, &b}) {
        body(*o).setGravityScale(0);
        body(*o).setMass(2);
    }
    body(a).addForce({10, 0});
    body(b).addForce({10, 0}, ForceMode2D::Impulse);
    // Read before any step has run: the impulse gives 10 / 2 = 5 at once, which is why the mass is
    // set first.
    EXPECT_NEAR(body(b).velocity().x, 5.0f, 1e-4f);
    run(0.5f);
    EXPECT_NEAR(body(a).velocity().x, 10.0f / 2 * 0.02f, 1e-4f);  // F/m over one 0.02 s step
    EXPECT_NEAR(body(b).velocity().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, SleepingBodyStaysUntilWokenAndKinematicSwitchStopsGravity) {
    Object& ball = makeBall({0, 5});
    body(ball).setKinematic(true);
    run(0.3f);
    EXPECT_FLOAT_EQ(pos(ball).y, 5.0f);
    body(ball).setKinematic(false);
    // Put to sleep before any step runs, so the body has no chance to start falling after it turns
    // dynamic.
    body(ball).sleep();
    EXPECT_TRUE(body(ball).isSleeping());
    run(0.3f);
    EXPECT_FLOAT_EQ(pos(ball).y, 5.0f);
    body(ball).wakeUp();
    run(0.3f);
    EXPECT_LT(pos(ball).y, 4.8f);
}

TEST_F(PhysicsTest, DestroyedObjectsBodyVanishes) {
    Object& floor = makeFloor();
    Object& ball = makeBall({0, 0.25f});
    run(0.2f);
    PhysicsWorld& world = engine.system<PhysicsWorld>();
    int before = world.bodyCount();
    Object::destroy(&floor);
    run(0.5f);
    EXPECT_EQ(world.bodyCount(), before - 1);
    // Half a second of free fall from 0.25 ends near -0.98.
    EXPECT_LT(pos(ball).y, -0.5f);  // nothing holds it any more
    Object::destroy(&ball);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(world.bodyCount(), before - 2);
    EXPECT_EQ(Physics2D::overlapPoint({0, -0.5f}), nullptr);
}

TEST_F(PhysicsTest, GravityCanBeChanged) {
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -9.81f));
    Physics2D::setGravity({0, 9.81f});
    Object& ball = makeBall({0, 0});
    run(0.5f);
    // Upward gravity lifts the ball about 1.23 in half a second.
    EXPECT_GT(pos(ball).y, 1.0f);
}

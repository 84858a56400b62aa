// Blocks worn down or shattered by impacts, boxes that vanish, kill zones and carriers.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/particle_system.hpp"

#include "platform/physics/collision_2d.hpp"
#include "targets/box_destroy.hpp"
#include "targets/break_brick.hpp"
#include "targets/brick.hpp"
#include "targets/destroyer.hpp"
#include "targets/on_collision.hpp"
#include "targets_fixture.hpp"

namespace {

using targets_test::TargetsTest;

// Exercises the collision rules of blocks, boxes, kill zones and carriers in two ways. Where exact
// speeds or times matter, a test builds a contact with contactWith and passes it straight to the
// rule's onCollisionEnter2D; elsewhere real bodies move and the physics reports the contacts.
// Removal takes effect when a frame runs, so tests step the engine before they look for an object
// by name or through a handle. The function below counts the live objects of one name, which is
// how fragments are found.
int countNamed(const std::string& name) {
    int n = 0;
    // Objects waiting to be destroyed are still in the list, so they are skipped to keep the count
    // to what remains.
    for (zv::Object* o : zv::Engine::current().allObjects())
        if (o->name() == name && !o->isDestroyPending()) ++n;
    return n;
}

class BlocksTest : public TargetsTest {
  protected:
    /// A contact with `other` as the brick's side sees it, `other` moving at `velocity`.
    zv::Collision2D contactWith(zv::Object& other, zv::Vec2 velocity) {
        // Fills in just the collider, body and velocity of the other side. For an object without a
        // Rigidbody2D the body stays unset, which is how the floor differs from a ball here.
        zv::Collision2D c;
        c.collider = other.getComponent<zv::Collider2D>();
        c.rigidbody = other.getComponent<zv::Rigidbody2D>();
        c.otherVelocity = velocity;
        return c;
    }
    // The brick gets no collider or body, so it takes hits only from contacts passed by hand until
    // a test adds them. The audio source has a clip so that isPlaying can show whether a hit made
    // a sound.
    zv::Object& makeBrick(float health) {
        zv::Object& o = zv::Object::create("brick");
        o.setTag("Brick");
        o.addComponent<zv::AudioSource>().setClip(targets_test::makeClip("knock"));
        o.addComponent<zorvane::Brick>().health = health;
        return o;
    }
};

// One hit on a fresh brick of 70 health, with the state expected after it.
struct HitCase {
    float speed;
    bool removed;
    float healthLeft;
    bool sounds;
};

TEST_F(BlocksTest, BrickLosesTenTimesTheHittingSpeed) {
    zv::Prefs::setInt("SOUND", 1);
    zv::Object& ball = makeBall({5, 5});
    // Damage is ten times the speed: 7.0 costs all 70, 6.9 costs 69 and leaves 1, and 1.01 costs
    // 10.1 and leaves 59.9. The last two cases also pin the sound limit: exactly 1.0 is silent,
    // anything above it knocks.
    for (const HitCase& c : {HitCase{7.0f, true, 0, true}, HitCase{6.9f, false, 1, true},
                             HitCase{1.0f, false, 60, false}, HitCase{1.01f, false, 59.9f, true}}) {
        SCOPED_TRACE(c.speed);
        zv::Object& brick = makeBrick(70);
        zv::Handle<zv::Object> held = brick.handle();
        auto& rule = *brick.getComponent<zorvane::Brick>();
        rule.onCollisionEnter2D(contactWith(ball, {0, -c.speed}));
        // Health is read before the frame, while a brick that was used up still exists; after the
        // frame the reference to its rule may be dead.
        EXPECT_NEAR(rule.health, c.healthLeft, 1e-3);
        EXPECT_EQ(brick.getComponent<zv::AudioSource>()->isPlaying(), c.sounds);
        frame();
        EXPECT_EQ(!held, c.removed);
        if (held) zv::Object::destroy(held.get());
    }
}

TEST_F(BlocksTest, OnlyMovingBodiesWearABrickDown) {
    zv::Object& brick = makeBrick(70);
    auto& rule = *brick.getComponent<zorvane::Brick>();
    zv::Object& floor = makeGround();
    rule.onCollisionEnter2D(contactWith(floor, {}));  // the floor has no body
    EXPECT_EQ(rule.health, 70);
    zv::Object& ball = makeBall({5, 5});
    // A speed of 3 costs 30 a hit, so health goes 70, 40, 10, -20 and the brick goes on the third.
    for (int hit = 1; hit <= 3; ++hit) {
        rule.onCollisionEnter2D(contactWith(ball, {3, 0}));
        frame();
        EXPECT_EQ(zv::findObject("brick") == nullptr, hit == 3) << "hit " << hit;
    }
}

TEST_F(BlocksTest, BrickDroppedOnTheFloorStaysWholeAndAFastBallRemovesIt) {
    makeGround();
    zv::Object& brick = makeBrick(70);
    brick.transform().setPosition({0, 0.6f});
    brick.addComponent<zv::Rigidbody2D>();
    brick.addComponent<zv::BoxCollider2D>(zv::Vec2{1, 0.5f});
    run(1.0f);
    EXPECT_FLOAT_EQ(brick.getComponent<zorvane::Brick>()->health, 70);
    // At speed 12 the hit is worth 120, more than the 70 the brick still has after its landing.
    makeBall({-3, 0.5f}, {12, 0}, 0.0f);
    run(0.5f);
    EXPECT_EQ(zv::findObject("brick"), nullptr);
}

TEST_F(BlocksTest, ABlockRemovedWholeLeavesAPuffOfDustAndAKnockWhereItStood) {
    zv::Prefs::setInt("SOUND", 1);
    zv::Object& ball = makeBall({5, 5});
    struct Case {
        const char* what;
        std::function<void(zv::Object&)> remove;
    };
    // The two removals reach the same result by different ways: a hit at speed 8, which costs 80,
    // and a direct call to destritBox, which skips the wait after the floor contact.
    const Case cases[] = {
        {"a brick worn down",
         [&](zv::Object& block) {
             block.addComponent<zorvane::Brick>().onCollisionEnter2D(contactWith(ball, {0, -8}));
         }},
        {"a box after its floor contact",
         [&](zv::Object& block) { block.addComponent<zorvane::BoxDestroy>().destritBox(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::Object& block = zv::Object::create("block");
        block.transform().setPosition({2, -1, 0});
        c.remove(block);
        frame();
        EXPECT_EQ(zv::findObject("block"), nullptr);
        zv::Object* puff = zv::findObject("dust_puff");
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->transform().position().xy(), (zv::Vec2{2, -1}));
        EXPECT_GT(puff->getComponent<zv::ParticleSystem>()->particleCount(), 0);
        EXPECT_TRUE(puff->getComponent<zv::AudioSource>()->isPlaying());
        EXPECT_EQ(countNamed("brick piece") + countNamed("block piece"), 0) << "removed whole: no fragments";
        // The puff has to be gone before the next case, or the lookup by name could find this one
        // again.
        run(1.6f);
        EXPECT_EQ(zv::findObject("dust_puff"), nullptr) << "the puff clears itself";
    }
}

TEST_F(BlocksTest, BallBreaksABreakBrickOnceHalfASecondLater) {
    zv::Object& block = zv::Prefab::load("brick").instantiate({0, 3, 0}, 0.0f);
    zv::Object& ball = makeBall({5, 5});
    frame();
    auto& rule = *block.getComponent<zorvane::BreakBrick>();
    rule.onCollisionEnter2D(contactWith(ball, {4, 0}));
    run(0.2f);
    // The block is still whole at 0.2 s, so a second touch reaches it. Counted from the first
    // touch, there are no pieces at 0.45 s and some at 0.55 s.
    rule.onCollisionEnter2D(contactWith(ball, {4, 0}));
    run(0.25f);
    EXPECT_EQ(countNamed("brick piece"), 0);
    run(0.1f);
    const int pieces = countNamed("brick piece");
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(zv::findObject("brick"), nullptr);
    // Runs to about 1.05 s, past the 0.7 s at which the second touch would have broken the block
    // again and added pieces.
    run(0.5f);
    EXPECT_EQ(countNamed("brick piece"), pieces) << "the second touch died with the block";
    EXPECT_TRUE(zorvane::Global::brokenBotList.empty()) << "block fragments stay until the level ends";
}

TEST_F(BlocksTest, BoxVanishesTwoSecondsAfterItsFirstFloorContact) {
    zv::Object& floor = makeGround();
    zv::Object& box = zv::Object::create("box");
    auto& rule = box.addComponent<zorvane::BoxDestroy>();
    // The second before the first contact shows that the box's age does not count.
    run(1.0f);
    rule.onCollisionEnter2D(contactWith(floor, {}));
    run(0.5f);
    rule.onCollisionEnter2D(contactWith(floor, {}));
    // This ends 1.95 s after the first contact, and the next run passes 2 s. Had the second
    // contact restarted the wait, the box would stay until 2.5 s.
    run(1.45f);
    EXPECT_NE(zv::findObject("box"), nullptr);
    run(0.1f);
    EXPECT_EQ(zv::findObject("box"), nullptr);
}

TEST_F(BlocksTest, KillZoneRemovesBallsBottlesAndBlocksOnly) {
    zv::Object& zone = zv::Prefab::load("kill_zone").instantiate({0, -3, 0}, 0.0f);
    (void)zone;
    zorvane::Global::target = 5;
    zv::Object& bottle = makeBottle({-2, 0});
    zv::Object& ball = makeBall({0, 0});
    // The block and the untagged object are balls with another tag, so the tag decides what the
    // zone removes, not the shape.
    zv::Object& block = makeBall({2, 0});
    block.setTag("Brick");
    zv::Object& other = makeBall({4, 0});
    other.setTag("Untagged");
    // Handles turn empty when their object is destroyed, so they can be tested after the run, when
    // the plain references may no longer be used.
    zv::Handle<zv::Object> held[] = {bottle.handle(), ball.handle(), block.handle(), other.handle()};
    run(1.2f);
    EXPECT_FALSE(held[0]);
    EXPECT_FALSE(held[1]);
    EXPECT_FALSE(held[2]);
    EXPECT_TRUE(held[3]) << "untagged objects pass through";
    // A bottle taken by the zone neither counts as a hit nor leaves fragments.
    EXPECT_EQ(zorvane::Global::count, 0);
    EXPECT_EQ(countNamed("bottle piece"), 0);
}

TEST_F(BlocksTest, CarrierAdoptsTheFirstObjectNamedExactlyBottle) {
    zv::Object& carrier = zv::Object::create("carrier");
    auto& rule = carrier.addComponent<zorvane::OnCollision>();
    // The match is exact: a capital letter, a trailing space or another name leaves the object
    // unparented.
    for (const char* name : {"Bottle", "bottle ", "can"}) {
        zv::Object& o = makeBall({0, 0});
        o.setName(name);
        rule.onCollisionEnter2D(contactWith(o, {}));
        EXPECT_EQ(o.parent(), nullptr) << name;
    }
    // The flag stays true while the carrier can still adopt and turns false with the first
    // adoption, which is why the second bottle is refused.
    EXPECT_TRUE(rule.collisionOver);
    zv::Object& first = makeBall({1, 0});
    first.setName("bottle");
    zv::Object& second = makeBall({2, 0});
    second.setName("bottle");
    rule.onCollisionEnter2D(contactWith(first, {}));
    rule.onCollisionEnter2D(contactWith(second, {}));
    EXPECT_EQ(first.parent(), &carrier);
    // Adoption keeps the world position, so the bottle does not jump when it gets its parent.
    EXPECT_EQ(first.transform().position(), (zv::Vec3{1, 0, 0}));
    EXPECT_EQ(second.parent(), nullptr);
    EXPECT_FALSE(rule.collisionOver);
    EXPECT_TRUE(logged("COLLISION CO"));
}

}  // namespace

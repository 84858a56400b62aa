/*
 * Runs a complete level for five seconds and judges it by broad counts, not exact positions:
 * nothing falls through the floor, some bodies are knocked away and many come to rest.
 */
#include "support/level_world.hpp"
#include "physics_fixture.hpp"

using namespace zv;

TEST_F(PhysicsTest, LevelWorldStandsAndTheBallKnocksTheFirstStack) {
    std::vector<level_world::BodySpec> specs = level_world::levelBodies();
    std::vector<Object*> objects = level_world::buildLevel(specs);
    ASSERT_GE(objects.size(), 55u);
    run(5.0f);
    int moved = 0, sleeping = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        Object& o = *objects[i];
        // Objects and specs are paired by index; static bodies cannot move, so they would prove
        // nothing.
        if (specs[i].type == RigidbodyType2D::Static) continue;
        EXPECT_GT(pos(o).y, -0.05f) << "body " << i << " fell through the floor";
        if (distance(pos(o), specs[i].position) > 0.3f) ++moved;
        if (Rigidbody2D* rb = o.getComponent<Rigidbody2D>()) sleeping += rb->isSleeping();
    }
    EXPECT_GT(moved, 3);      // the ball hit something
    EXPECT_GT(sleeping, 20);  // the untouched stacks rest and sleep
}

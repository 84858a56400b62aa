/*
 * Loads scenes from JSON and checks that the physics fields reach the components and then act in
 * the simulation. It also checks that an unusable body type is refused, and that a scene plays out
 * alike whether or not others were loaded before it in the same engine.
 */
#include <string>
#include <vector>
#include "physics_fixture.hpp"

#include "platform/engine/scene.hpp"

using namespace zv;

TEST_F(PhysicsTest, SceneFileBuildsBodiesAndCollidersFromTheirFields) {
    // The body type is given in three forms here: by name, by number (2 loads as Static) and
    // through the isKinematic flag.
    SceneManager::loadSceneFromJson("physics", Json::parse(R"({"version": 1, "objects": [
        {"name": "floor", "position": [0, -0.5], "components": [
            {"type": "BoxCollider2D", "size": [20, 1], "friction": 0.8}]},
        {"name": "ball", "position": [0, 5], "components": [
            {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0.5, "velocity": [1, 0],
             "bullet": true, "mass": 2, "angularDrag": 0.5},
            {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0], "bounciness": 0.5}]},
        {"name": "plank", "position": [5, 2], "components": [
            {"type": "Rigidbody2D", "isKinematic": true},
            {"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [1, 0.2], [-1, 0.2]]}]},
        {"name": "anchor", "position": [8, 2], "components": [
            {"type": "Rigidbody2D", "bodyType": 2},
            {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true, "density": 3}]}
    ]})"));
    Object& ball = *findObject("ball");
    Rigidbody2D& rb = body(ball);
    EXPECT_TRUE(rb.isBullet());
    EXPECT_FLOAT_EQ(rb.gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb.angularDrag(), 0.5f);
    EXPECT_FLOAT_EQ(ball.getComponent<CircleCollider2D>()->bounciness(), 0.5f);
    EXPECT_FLOAT_EQ(findObject("floor")->getComponent<BoxCollider2D>()->friction(), 0.8f);
    EXPECT_EQ(body(*findObject("plank")).bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body(*findObject("anchor")).bodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(findObject("anchor")->getComponent<CircleCollider2D>()->isTrigger());
    run(0.5f);
    EXPECT_FLOAT_EQ(rb.mass(), 2.0f);
    // Nothing touches the ball during the run, so its loaded velocity of 1 carries it 0.5 along x.
    EXPECT_NEAR(pos(ball).x, 0.5f, 0.02f);
    EXPECT_NEAR(pos(ball).y, 5 - 0.25f * 9.81f * 0.25f, 0.1f);  // half gravity
    // The polygon's points are relative to the object at (5, 2), so it covers x 4 to 6 and y 2 to
    // 2.2, and the point lies inside.
    EXPECT_EQ(Physics2D::overlapPoint({5, 2.1f}), findObject("plank")->getComponent<PolygonCollider2D>());
}

TEST_F(PhysicsTest, SceneFileWithABadBodyTypeIsRejected) {
    // An unknown name, a number out of range and a value of the wrong kind. Each is JSON text, so
    // the name carries its own quotes and the assembled scene still parses; the error must come
    // from the value.
    for (const char* value : {R"("Flying")", "7", "true"}) {
        std::string scene = std::string(R"({"version": 1, "objects": [{"name": "b", "components": [
            {"type": "Rigidbody2D", "bodyType": )") +
                            value + "}]}]}";
        EXPECT_THROW(SceneManager::loadSceneFromJson("bad", Json::parse(scene)), LoadError) << value;
    }
}

// A level must play the same whatever was played before it in the same run: the physics of a scene
// starts from a clean world, not from what the scenes before left behind in the physics library.
TEST_F(PhysicsTest, ASceneLoadedAfterOthersPlaysAsInAFreshRun) {
    // Loads the tower scene, plays three seconds and returns where the boxes ended, in order of
    // their number. Both calls run the same code, so a difference can only come from what happened
    // before.
    auto tower = [&] {
        Json objects = Json::array({Json::parse(R"({"name": "floor", "position": [0, -0.5],
            "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})")});
        // Unit boxes stacked face to face, shifted sideways by 0, 0.07 and 0.14 in turn.
        for (int i = 0; i < 14; ++i)
            objects.push_back({{"name", "box" + std::to_string(i)},
                               {"position", {6 + 0.07 * (i % 3), 0.5 + i}},
                               {"components", Json::parse(R"([{"type": "Rigidbody2D"},
                                   {"type": "BoxCollider2D", "size": [1, 1]}])")}});
        // The ball reaches the stack after about 0.37 s at a height near 3. Many bodies in contact
        // make the outcome sensitive to small differences in solving order.
        objects.push_back(Json::parse(R"({"name": "ball", "position": [0, 3], "components": [
            {"type": "Rigidbody2D", "velocity": [14, 2], "mass": 3},
            {"type": "CircleCollider2D", "radius": 0.3}]})"));
        SceneManager::loadSceneFromJson("tower", {{"version", 1}, {"objects", objects}});
        run(3.0f);
        std::vector<Vec2> at;
        for (int i = 0; i < 14; ++i) at.push_back(pos(*findObject("box" + std::to_string(i))));
        return at;
    };
    const std::vector<Vec2> fresh = tower();
    // Another scene in between, with other bodies made and lost in another order.
    Json balls = Json::array();
    // As i grows, x repeats every 11 balls and y every 5, so no two of the 40 start at the same
    // place.
    for (int i = 0; i < 40; ++i)
        balls.push_back({{"name", "b" + std::to_string(i)},
                         {"position", {(i * 37) % 11, 1 + i % 5}},
                         {"components", Json::parse(R"([{"type": "Rigidbody2D"},
                             {"type": "CircleCollider2D", "radius": 0.2}])")}});
    SceneManager::loadSceneFromJson("balls", {{"version", 1}, {"objects", balls}});
    run(0.5f);
    // Compared without a tolerance, because the claim is the same result and not a similar one.
    EXPECT_EQ(tower(), fresh);
}

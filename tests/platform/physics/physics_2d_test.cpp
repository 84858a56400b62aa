/*
 * Asks a small still scene point, circle and ray questions, and checks that two layers can be made
 * to pass through each other. The query tests share one setup and run no simulation time, so their
 * answers follow from plain geometry. The layer test does run time, since only motion shows that
 * contact is absent.
 */
#include "physics_fixture.hpp"

using namespace zv;

class QueryTest : public PhysicsTest {
  protected:
    void SetUp() override {
        makeFloor();  // top at y = 0
        // Kinematic, so that gravity would not move it off its place; its underside is at y = 2.5
        // and its top at 3.5.
        Object& ball = makeBall({0, 3}, 0.5f);
        body(ball).setKinematic(true);
        Object& area = Object::create("area");
        area.transform().setPosition({5, 3});
        BoxCollider2D& box = area.addComponent<BoxCollider2D>();
        box.setSize({2, 2});
        box.setTrigger(true);
        Object& ghost = makeBall({-5, 3}, 0.5f, "ghost");
        ghost.setLayer(3);
        body(ghost).setKinematic(true);
    }
    static std::string nameAt(Collider2D* c) { return c ? c->object().name() : "none"; }
};

TEST_F(QueryTest, OverlapPointFindsTheColliderUnderAPoint) {
    struct Case {
        Vec2 point;
        unsigned mask;
        const char* expected;
    } cases[] = {
        {{0.3f, 3.3f}, kAllLayers, "ball"}, {{0, -0.5f}, kAllLayers, "floor"},
        {{5.9f, 3.9f}, kAllLayers, "area"}, {{0, 1.5f}, kAllLayers, "none"},
        {{-5, 3}, kAllLayers, "ghost"},     {{-5, 3}, ~(1u << 3), "none"},
        {{0, 3}, 1u << 3, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameAt(Physics2D::overlapPoint(c.point, c.mask)), c.expected)
            << c.point.x << "," << c.point.y;
}

TEST_F(QueryTest, OverlapCircleFindsEveryColliderItTouchesOnce) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::overlapCircleAll({2.5f, 2.5f}, 3.0f)) names.push_back(nameAt(c));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"area", "ball", "floor"}));
    EXPECT_EQ(nameAt(Physics2D::overlapCircle({0, 1.5f}, 0.4f)), "none");
    // Radius 1.1 spans y 0.4 to 2.6, which reaches the ball but not the floor; radius 0.4 ends at
    // 1.9, short of both.
    EXPECT_EQ(nameAt(Physics2D::overlapCircle({0, 1.5f}, 1.1f)), "ball");
}

TEST_F(QueryTest, RaycastStopsAtTheFirstSolidOrTrigger) {
    RaycastHit2D hit = Physics2D::raycast({0, 10}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameAt(hit.collider), "ball");
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    EXPECT_FALSE(Physics2D::raycast({0, 10}, {0, 1}));
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    Object& floor = makeFloor();
    floor.setLayer(2);
    Object& ball = makeBall({0, 1});
    ball.setLayer(5);
    Physics2D::ignoreLayerCollision(2, 5);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(5, 2));
    // One second of free fall is about 4.9, so the ball ends near y = -3.9; a floor that held it
    // would leave it at 0.25.
    run(1.0f);
    EXPECT_LT(pos(ball).y, -1.0f);
}

// Breaking objects into fragments, clearing them, and the radial push.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/level_buildup.hpp"
#include "platform/engine/scene_builder.hpp"
#include "platform/geometry/polygon.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "targets/explodable.hpp"
#include "targets/explodable_fragments.hpp"
#include "targets/explosion_force.hpp"
#include "targets_fixture.hpp"

namespace {

using targets_test::TargetsTest;
using zorvane::Explodable;
using zorvane::ShatterType;

// Measures the points exactly as given, with no transform applied. Two results can be compared
// only when both point lists are in the same units.
double polygonArea(const std::vector<zv::Vec2>& points) {
    zv::Polygon p;
    for (zv::Vec2 v : points) p.push_back({v.x, v.y});
    return zv::GetArea(p);
}

class ShatterTest : public TargetsTest {
  protected:
    // Overwrites the settings of an Explodable the object must already have. The layer, sorting
    // layer and order are distinctive values, so a test can see whether they reached the
    // fragments.
    Explodable& breakable(zv::Object& o, ShatterType type, int extraPoints) {
        auto& e = *o.getComponent<Explodable>();
        e.shatterType = type;
        e.extraPoints = extraPoints;
        e.fragmentLayer = "Fragments";
        e.sortingLayerName = "Foreground";
        e.orderInLayer = 7;
        return e;
    }
};

TEST_F(ShatterTest, BottleIsReplacedByTexturedFragmentsThatTileItsOutline) {
    for (ShatterType type : {ShatterType::Voronoi, ShatterType::Triangle}) {
        SCOPED_TRACE(static_cast<int>(type));
        zv::Object& bottle = makeBottle({1, 2});
        // The scale and the velocity are there to be inherited: pieces that ignored the scale
        // would miss the bottle's outline, and each piece must start with the bottle's own speed.
        bottle.transform().setLocalScale({1.5f, 1.5f, 1});
        bottle.getComponent<zv::Rigidbody2D>()->setVelocity({1, 2});
        Explodable& e = breakable(bottle, type, 5);
        zv::Handle<zv::Object> held = bottle.handle();
        // The outline and sprite are saved beforehand because the break replaces the bottle.
        const auto outline = zorvane::SpriteExploder::GetSourceOutline(bottle);
        const zv::Sprite sprite = bottle.getComponent<zv::SpriteRenderer>()->sprite;

        // The fragments exist as soon as this returns, while the bottle lasts until the end of the
        // frame. No physics step has run in between, so bottle and pieces still share one place
        // and can be compared.
        e.explode();
        ASSERT_GE(e.fragments.size(), 5u);
        double area = 0;
        for (auto& h : e.fragments) {
            ASSERT_TRUE(h);
            zv::Object& f = *h;
            EXPECT_EQ(f.name(), "bottle piece");
            EXPECT_EQ(f.tag(), "pig");
            EXPECT_EQ(f.layer(), zv::SceneBuilder::layerIndex("Fragments"));
            EXPECT_EQ(f.parent(), nullptr);
            EXPECT_EQ(f.getComponent<zv::Rigidbody2D>()->velocity(), (zv::Vec2{1, 2}));
            auto* mesh = f.getComponent<zv::MeshDrawable>();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->sortingLayerName, "Foreground");
            EXPECT_EQ(mesh->sortingOrder, 7);
            EXPECT_TRUE(mesh->texture == sprite.texture());
            // Each vertex shows the picture at its place in the bottle: u from the left edge, v up.
            const zv::Vec2 lo = sprite.boundsMin(), hi = sprite.boundsMax();
            for (size_t i = 0; i < mesh->vertices.size(); ++i) {
                // The vertex goes from the piece's frame to the world and from there into the
                // bottle's frame. A point midway between the sprite's edges must then have the
                // coordinates 0.5 and 0.5.
                const zv::Vec2 world = f.transform().transformPoint(mesh->vertices[i]);
                const zv::Vec2 local = bottle.transform().inverseTransformPoint(world);
                EXPECT_NEAR(mesh->uvs[i].x, (local.x - lo.x) / (hi.x - lo.x), 1e-3);
                EXPECT_NEAR(mesh->uvs[i].y, (local.y - lo.y) / (hi.y - lo.y), 1e-3);
            }
            area += polygonArea(f.getComponent<zv::PolygonCollider2D>()->points());
        }
        // Together with the texture check, equal areas rule out gaps or overlaps that would change
        // the total.
        EXPECT_NEAR(area, polygonArea(outline), 1e-3) << "the pieces tile the outline";
        // The Explodable belongs to the bottle and goes with it in the next frame, so the handles
        // are copied while its list can still be read.
        const std::vector<zv::Handle<zv::Object>> fragments = e.fragments;
        frame();
        EXPECT_FALSE(held) << "the bottle is gone once its fragments took its place";
        for (auto& f : fragments) EXPECT_TRUE(f);
        for (auto& f : fragments) zv::Object::destroy(f.get());
    }
}

// A sprite cut from a larger picture, with a clockwise, concave outline, turned and stretched:
// every fragment, and every piece of a fragment broken again, shows the picture where its
// vertices lay in the sprite.
TEST_F(ShatterTest, PiecesShowTheirPartOfAnAtlasPictureAndKeepItWhenBrokenAgain) {
    constexpr int kTexW = 64, kTexH = 32;
    const zv::PixelRect rect{40, 8, 16, 20};
    // At 10 pixels per unit the 16 by 20 cut is 1.6 units wide and 2 high. The pivot at a quarter
    // of the width puts the left edge at -0.4 and the right edge at 1.2; half the height gives -1
    // to 1.
    const zv::Sprite sprite = zv::Sprite::create(
        zv::Texture::fromPixels(kTexW, kTexH, std::vector<std::uint8_t>(kTexW * kTexH * 4, 200)), rect,
        {0.25f, 0.5f}, 10.0f);
    const zv::Vec2 lo = sprite.boundsMin(), hi = sprite.boundsMax();  // (-0.4, -1) .. (1.2, 1)
    zv::Object& crate = zv::Object::create("crate");
    crate.transform().setPosition({2, 3, 0});
    // The turn and the unequal scales would expose any code that skips or swaps a step between
    // local and world coordinates.
    crate.transform().setRotation(30.0f);
    crate.transform().setLocalScale({1.5f, 0.75f, 1});
    crate.addComponent<zv::SpriteRenderer>().sprite = sprite;
    crate.addComponent<zv::Rigidbody2D>();
    // The six points run up the left side and then down in a step, forming an L: the upper right
    // part of the picture lies outside the outline.
    crate.addComponent<zv::PolygonCollider2D>(
        std::vector<zv::Vec2>{{-0.4f, -1}, {-0.4f, 1}, {0.2f, 1}, {0.2f, 0}, {1.2f, 0}, {1.2f, -1}});

    // Where a point of the crate (its local units) lies in the texture; the mesh's v runs upwards.
    const auto pictureAt = [&](zv::Vec2 local) {
        // The crate's top left corner (-0.4, 1) falls on pixel (40, 8) counted from the top, which
        // gives u = 40 / 64 = 0.625 and v = 1 - 8 / 32 = 0.75.
        const float px = rect.x + (local.x - lo.x) / (hi.x - lo.x) * rect.width;
        const float pyDown = rect.y + (hi.y - local.y) / (hi.y - lo.y) * rect.height;
        return zv::Vec2{px / kTexW, 1.0f - pyDown / kTexH};
    };
    // Checks every vertex of every piece against the crate's own frame, so the crate must still
    // exist and must not have moved. An ASSERT in here leaves only the lambda, not the test.
    const auto expectPicture = [&](const std::vector<zv::Handle<zv::Object>>& pieces) {
        ASSERT_GE(pieces.size(), 3u);
        for (const auto& h : pieces) {
            ASSERT_TRUE(h);
            const auto* mesh = h->getComponent<zv::MeshDrawable>();
            ASSERT_NE(mesh, nullptr);
            EXPECT_TRUE(mesh->texture == sprite.texture());
            ASSERT_EQ(mesh->uvs.size(), mesh->vertices.size());
            for (size_t i = 0; i < mesh->vertices.size(); ++i) {
                const zv::Vec2 local =
                    crate.transform().inverseTransformPoint(h->transform().transformPoint(mesh->vertices[i]));
                const zv::Vec2 expected = pictureAt(local);
                EXPECT_NEAR(mesh->uvs[i].x, expected.x, 1e-4) << i;
                EXPECT_NEAR(mesh->uvs[i].y, expected.y, 1e-4) << i;
            }
        }
    };

    const auto fragments = zorvane::SpriteExploder::GenerateVoronoiPieces(crate, 4, 0);
    expectPicture(fragments);
    // This has to be asserted again in the test body, because front() on an empty list is
    // undefined.
    ASSERT_FALSE(fragments.empty());
    // The fragments stand where the crate stood (no step has run), so the crate's own frame still
    // measures where their pieces came from.
    expectPicture(zorvane::SpriteExploder::GenerateTriangularPieces(*fragments.front(), 3, 0));
}

TEST_F(ShatterTest, TheSameBreakGivesTheSameFragments) {
    // Builds, breaks and clears an identical bottle, returning the pieces' positions. The frame at
    // the end removes everything, so the second run starts from the same scene.
    auto positions = [&] {
        zv::Object& bottle = makeBottle({3, 1});
        Explodable& e = breakable(bottle, ShatterType::Voronoi, 5);
        e.explode();
        std::vector<zv::Vec3> out;
        for (auto& f : e.fragments) out.push_back(f->transform().position());
        e.deleteFragments();
        frame();
        return out;
    };
    const auto first = positions();
    EXPECT_FALSE(first.empty());
    // The positions are compared exactly and in order, so the extra points must be chosen the same
    // way for the same bottle.
    EXPECT_EQ(first, positions());
}

TEST_F(ShatterTest, FragmentsOutliveTheBrokenObjectInTheClearingList) {
    zv::Object& bottle = makeBottle({0, 2});
    Explodable& e = breakable(bottle, ShatterType::Triangle, 3);
    e.explode();
    std::vector<zv::Handle<zv::Object>> fragments = e.fragments;
    // The list holds a handle to the Explodable component, not to the bottle. The frame that
    // removes the bottle must leave this record usable, since it is what clears the fragments
    // later.
    zorvane::Global::brokenBotList.emplace_back(&e);
    frame();
    ASSERT_EQ(zorvane::Global::brokenBotList.size(), 1u);
    ASSERT_TRUE(zorvane::Global::brokenBotList[0]) << "the record lives on after the object went";
    EXPECT_TRUE(zv::findObject("bottle") == nullptr);

    zorvane::Global::brokenBotList[0]->deleteFragments();
    // The handle is checked before the second call because the record may already have gone with
    // its last fragment.
    if (zorvane::Global::brokenBotList[0])
        zorvane::Global::brokenBotList[0]->deleteFragments();  // again: nothing
    frame();
    for (auto& f : fragments) EXPECT_FALSE(f);
    EXPECT_FALSE(zorvane::Global::brokenBotList[0]) << "an emptied record goes too";
}

TEST_F(ShatterTest, ObjectUnderTheBuildUpPuffsInsteadOfShattering) {
    zv::Object& root = zv::Object::create("Buildup");
    auto& buildup = root.addComponent<zorvane::LevelBuildup>();
    buildup.effect = zv::Prefab::fromJson("puff", {{"name", "puff"}});
    zv::Object& bottle = makeBottle({2, 1});
    // Being a child of the object with LevelBuildup is what changes the outcome; the bottle itself
    // is an ordinary one.
    bottle.transform().setParent(&root.transform(), true);
    zv::Handle<zv::Object> held = bottle.handle();
    Explodable& e = *bottle.getComponent<Explodable>();

    e.explode();
    EXPECT_TRUE(e.fragments.empty());
    // The puff is created as a child of the bottle and at its position, so it is looked up below
    // the bottle and not in the whole scene.
    zv::Transform* puff = bottle.transform().find("puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->position(), bottle.transform().position());
    // The bottle remains for about half a second so the puff can be seen: still there at 0.4 s,
    // gone at 0.6 s.
    run(0.4f);
    EXPECT_TRUE(held);
    run(0.2f);
    EXPECT_FALSE(held);
}

TEST_F(ShatterTest, ObjectsThatCannotBreakStayWhole) {
    zv::Object& odd = makeBottle({0, 1}, "odd");
    // The value 2 matches neither way of shattering, so the break ends with a log line and the
    // object is left alone.
    breakable(odd, static_cast<ShatterType>(2), 0).explode();
    EXPECT_TRUE(logged("invalid choice"));

    zv::Object& bare = zv::Object::create("bare");  // an outline but no picture
    bare.addComponent<zv::BoxCollider2D>();
    auto& e = bare.addComponent<Explodable>();
    e.explode();
    // A wrongly requested destruction would take effect in this frame, which is why the two
    // objects are looked up only afterwards.
    frame();
    EXPECT_TRUE(e.fragments.empty());
    EXPECT_NE(zv::findObject("odd"), nullptr);
    EXPECT_NE(zv::findObject("bare"), nullptr);
}

TEST_F(ShatterTest, FragmentAddOnMakesEveryFragmentBreakableInTurn) {
    zv::Object& bottle = makeBottle({0, 2});
    Explodable& e = breakable(bottle, ShatterType::Voronoi, 2);
    // The add-on must be on the bottle before the break, as it works on the fragments that
    // explode() produces.
    bottle.addComponent<zorvane::ExplodableFragments>();
    e.explode();
    ASSERT_FALSE(e.fragments.empty());
    for (auto& h : e.fragments) {
        auto* piece = h->getComponent<Explodable>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->shatterType, ShatterType::Voronoi);
        EXPECT_EQ(piece->sortingLayerName, "Foreground");
        // breakable() asked for the layer "Fragments", but with the add-on the fragments end up on
        // the bottle's layer instead.
        EXPECT_EQ(h->layer(), bottle.layer()) << "on the broken object's layer";
        // Each polygon of a fragment has one piece ready made. The pieces hang below the fragment
        // and stay inactive, so they neither show nor collide until they are needed.
        EXPECT_EQ(piece->polygons.size(), piece->fragments.size());
        for (auto& sub : piece->fragments) {
            EXPECT_EQ(sub->parent(), h.get());
            EXPECT_FALSE(sub->activeSelf()) << "pre-made pieces wait hidden";
        }
    }
    // Breaking a fragment discards its pre-made pieces and breaks it afresh.
    zv::Object& fragment = *e.fragments.front();
    auto& piece = *fragment.getComponent<Explodable>();
    // Breaking replaces the component's list, so the old handles are copied first to follow what
    // becomes of them.
    const std::vector<zv::Handle<zv::Object>> premade = piece.fragments;
    piece.explode();
    const std::vector<zv::Handle<zv::Object>> fresh = piece.fragments;
    frame();
    for (auto& sub : premade) EXPECT_FALSE(sub);
    EXPECT_FALSE(fresh.empty());
    // The new pieces must be free: active, without a parent, and alive after the frame in which
    // the broken fragment goes.
    for (auto& sub : fresh) EXPECT_TRUE(sub && sub->activeSelf() && sub->parent() == nullptr);
}

// The push on one body, measured as the speed a 1 kg body gains in the one step it acts.
struct PushCase {
    const char* name;
    zv::Vec2 body;        // where the body stands; the push is centred on the origin
    // The upward part of the push is 50 × (1 - upliftModifer / radius), so equal values give none
    // and half the radius gives 25.
    float upliftModifer;  // the component's setting
    float radius;
    zv::Vec2 speedGained;  // force × 0.02 s / 1 kg
};

// Joins the usual fixture with a PushCase parameter, so each case runs as its own test in a fresh
// world.
class PushTest : public TargetsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, PushesAwayWornOffByDistance) {
    const PushCase& c = GetParam();
    // With gravity off, any speed the body has at the end comes from the push.
    zv::Physics2D::setGravity({0, 0});
    zv::Object& body = makeBall(c.body, {}, 0.0f);
    zv::Object& pusher = zv::Object::create("ExplosionForce");
    auto& push = pusher.addComponent<zorvane::ExplosionForce>();
    push.upliftModifer = c.upliftModifer;
    push.radius = c.radius;
    frame();
    push.doExplosion({0, 0, 0});
    // This covers several steps of 0.02 s, yet the force may act in only one. Acting in each, it
    // would give a multiple of the expected speed.
    run(0.1f);
    const zv::Vec2 v = body.getComponent<zv::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, c.speedGained.x, 1e-3);
    EXPECT_NEAR(v.y, c.speedGained.y, 1e-3);
}

// In "halfway" the body stands at 2.5 of 5, so the force is 50 × 0.5 = 25 and one step of 0.02 s
// gives 1 kg a speed of 0.5. Past the radius the factor turns negative: at 5.25 it is -0.05, a
// pull of 2.5 and a speed of -0.05. A radius of 0 must give no push at all instead of a division
// by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushTest,
    ::testing::Values(PushCase{"halfway", {2.5f, 0}, 5, 5, {0.5f, 0}},  // 50 × 0.5, no uplift with 5 / 5
                      PushCase{"below", {0, -2.5f}, 5, 5, {0, -0.5f}},
                      PushCase{"centre", {0, 0}, 5, 5, {0, 0}},              // no direction, no push
                      PushCase{"uplift", {2.5f, 0}, 2.5f, 5, {0.5f, 0.5f}},  // 50 × (1 − 2.5 / 5) upwards
                      PushCase{"outside", {5.25f, 0}, 5, 5, {-0.05f, 0}},  // 50 × (1 − 5.25 / 5): pulled in
                      PushCase{"noReach", {1, 0}, 5, 0, {0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

// The hero stands near the centre of the push and differs from the other bodies by its name. The
// comparison is exact because no force at all may reach it.
TEST_F(TargetsTest, PushSparesTheHero) {
    zv::Physics2D::setGravity({0, 0});
    zv::Object& hero = makeBall({1, 0}, {}, 0.0f);
    hero.setName("hero");
    zv::Object& pusher = zv::Object::create("ExplosionForce");
    auto& push = pusher.addComponent<zorvane::ExplosionForce>();
    frame();
    push.doExplosion({0, 0, 0});
    run(0.1f);
    EXPECT_EQ(hero.getComponent<zv::Rigidbody2D>()->velocity(), (zv::Vec2{0, 0}));
}

}  // namespace

// Rectangles from anchors, pivot, size and anchored position, in canvas units and in game-view pixels.
#include "platform/ui/rect_transform.hpp"

#include "ui_fixture.hpp"

namespace {

using uitest::Place;

// Checks the layout arithmetic of rectangles against corners worked out by hand on a 1920x1080
// canvas whose origin is the bottom-left. A table of placements drives the parameterised test,
// which reads the corners in canvas units and in pixels at two view sizes. The plain tests then
// cover nesting under a scaled or turned parent, moving through the local position, and resizing
// with stretched anchors. Corners are indexed from the bottom-left clockwise: 0 bottom-left, 1
// top-left, 2 top-right.
struct LayoutCase {
    const char* what;
    Place place;
    zv::Vec2 bottomLeft, topRight;  // canvas units
};

class RectLayoutTest : public uitest::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

void expectNear(zv::Vec2 got, zv::Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_P(RectLayoutTest, CornersAtTheReferenceSizeAndScaledToASmallerView) {
    const LayoutCase& c = GetParam();
    auto* rt = element("E", c.place).getComponent<zv::RectTransform>();
    auto corners = rt->canvasCorners();
    expectNear(corners[0], c.bottomLeft, "bottom-left");
    expectNear(corners[2], c.topRight, "top-right");
    expectNear(rt->screenCorners()[0], c.bottomLeft, "pixels at 1920x1080");

    // At 1280x720 the canvas keeps its 1920x1080 units and every pixel position shrinks by 2/3.
    zv::Screen::setSize(1280, 720);
    // No frame runs after the resize, so the scale factor and corners have to be current when
    // read. Both axes give the same ratio, 1280/1920 = 720/1080 = 2/3.
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
    expectNear(rt->canvasCorners()[2], c.topRight, "canvas units at 1280x720");
    expectNear(rt->screenCorners()[0], c.bottomLeft * (2.0f / 3.0f), "pixels at 1280x720");
    expectNear(rt->screenCorners()[2], c.topRight * (2.0f / 3.0f), "pixels at 1280x720");
}

// The size is added to the span between the anchors. For the stretched case the width is 1920 -
// 100 = 1820, centred, so x runs from 50 to 1870; with equal anchors, the size stands alone.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                   {860, 490},
                   {1060, 590}},
        LayoutCase{"bottom-left pivot, offset",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, -20}, {200, 100}},
                   {970, 520},
                   {1170, 620}},
        LayoutCase{
            "top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {160, 160}}, {1730, 880}, {1890, 1040}},
        LayoutCase{"stretched with margins",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -60}},
                   {50, 30},
                   {1870, 1050}},
        LayoutCase{"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 150}}, {0, 20}, {1920, 170}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "top-right corner" becomes "top_right_corner".
        std::string s = p.param.what;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, ChildrenFollowTheParentsRectangleScaleAndRotation) {
    zv::Object& panel = element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    zv::Object& child = element("Child", {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50}}, &panel);
    auto* rt = child.getComponent<zv::RectTransform>();
    // The panel spans 660 to 1260 by 340 to 740, so its top-left (660, 740) plus (20, -20) gives
    // (680, 720).
    expectNear(rt->canvasCorners()[1], {680, 720}, "top-left in the panel's top-left corner");

    panel.transform().setLocalScale({2, 2, 1});  // about the panel's pivot, the view's centre
    // The corner lies (-280, 180) from the centre, and doubling the scale doubles that offset.
    expectNear(rt->canvasCorners()[1], {960 - 560, 540 + 360}, "scaled with the panel");

    panel.transform().setLocalScale({1, 1, 1});
    panel.transform().setLocalRotation(180);
    expectNear(rt->canvasCorners()[1], {1240, 360}, "turned about the panel's pivot");
    // The half turn puts the child at 1140 to 1240 by 360 to 410. The second point lies where the
    // child was before turning, so a hit test that ignored rotation would fail here.
    EXPECT_TRUE(rt->containsScreenPoint({1200, 380}));
    EXPECT_FALSE(rt->containsScreenPoint({700, 700}));
}

TEST_F(RectTransformTest, LocalPositionIsTheAnchoredPositionSoTweensMoveElements) {
    zv::Object& e = element("E", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
    auto* rt = e.getComponent<zv::RectTransform>();
    e.transform().setLocalPosition({300, 100, 0});  // what a local-move tween writes
    expectNear(rt->anchoredPosition(), {300, 100}, "anchored position after the tween");
    expectNear(rt->canvasCorners()[0], {300, 100}, "corner after the tween");
}

TEST_F(RectTransformTest, SetSizeKeepsStretchedAnchors) {
    zv::Object& e = element("E", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 100}});
    auto* rt = e.getComponent<zv::RectTransform>();
    rt->setSize({1000, 80});
    expectNear(rt->rect().size(), {1000, 80}, "size");
    // The anchors already span the parent's 1920 units in x, so the delta is 1000 - 1920 = -920;
    // in y they coincide and the delta is the height itself.
    expectNear(rt->sizeDelta, {-920, 80}, "size delta");
}

}  // namespace

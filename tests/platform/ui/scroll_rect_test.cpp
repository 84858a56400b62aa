// Scroll views: a drag moves the content, released it glides and slows down, and it stays inside
// (clamped) or springs back inside (elastic) the viewport.
#include "platform/ui/scroll_rect.hpp"

#include <cmath>

#include "platform/engine/input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "ui_fixture.hpp"

namespace {

using uitest::Place;
using zv::Vec2;

// A 400x400 view at the canvas centre over a 1200x400 row; content x runs from 0 (left edge shown)
// to -800 (right edge shown).
class ScrollRectTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        zv::Object& view = element("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
        view.addComponent<zv::Image>();
        view.addComponent<zv::Mask>();
        zv::Object& row = element("Content", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1200, 400}}, &view);
        content = row.getComponent<zv::RectTransform>();
        scroll = &view.addComponent<zv::ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    float x() const { return content->anchoredPosition().x; }

    zv::RectTransform* content = nullptr;
    zv::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ADragMovesTheContentAndItGlidesOnAfterRelease) {
    zv::InputFeed::pointerDown({1000, 540});
    frame();
    for (int i = 1; i <= 10; ++i) {
        zv::InputFeed::pointerMove({1000.0f - 20.0f * static_cast<float>(i), 540});
        frame();
    }
    // The drag starts where the press crossed the threshold (980): from there on the content follows.
    EXPECT_NEAR(x(), -180, 1e-3f) << "the content follows the pointer";
    EXPECT_EQ(content->anchoredPosition().y, 0) << "vertical scrolling is off";
    zv::InputFeed::pointerUp({800, 540});
    frame();
    EXPECT_LT(scroll->velocity.x, -300) << "released moving left at about 1200 units/s";
    const float atRelease = x();
    frames(30);
    EXPECT_LT(x(), atRelease - 50);
}

TEST_F(ScrollRectTest, InertiaSlowsDownAndClampedContentStopsAtItsEdge) {
    scroll->movementType = zv::MovementType::Clamped;
    scroll->velocity = {-600, 0};
    float lastSpeed = 600;
    float lastX = x();
    for (int i = 0; i < 30; ++i) {
        frame();
        const float speed = std::abs(scroll->velocity.x);
        EXPECT_LT(speed, lastSpeed) << "frame " << i;
        EXPECT_LT(x(), lastX) << "frame " << i;
        lastSpeed = speed;
        lastX = x();
    }
    scroll->velocity = {-5000, 0};
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_GE(x(), -800.001f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_EQ(scroll->velocity.x, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticContentOvershootsAndSpringsBack) {
    scroll->velocity = {3000, 0};
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        furthest = std::max(furthest, x());
    }
    EXPECT_GT(furthest, 5) << "went past the left edge";
    EXPECT_NEAR(x(), 0, 0.5f) << "and came back to it";
    EXPECT_EQ(scroll->velocity.x, 0);
}

// The wheel over the view: a horizontal-only view takes a notch down as a step to the right, and a
// clamped one stops at its edge; the wheel elsewhere, or a view that leaves the wheel, moves nothing.
TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointer) {
    scroll->movementType = zv::MovementType::Clamped;
    auto wheel = [&](Vec2 at, Vec2 notches) {
        zv::InputFeed::pointerMove(at);
        zv::InputFeed::wheel(notches);
        frame();
    };
    wheel({960, 540}, {0, -1});
    EXPECT_FLOAT_EQ(x(), -120) << "one notch down: one step on to the right";
    wheel({960, 540}, {-0.5f, 0});
    EXPECT_FLOAT_EQ(x(), -60) << "half a notch to the left";
    wheel({100, 100}, {0, -1});
    EXPECT_FLOAT_EQ(x(), -60) << "the pointer is not over the view";
    wheel({960, 540}, {0, -20});
    EXPECT_FLOAT_EQ(x(), -800) << "stops at the right edge";
    scroll->scrollSensitivity = 0;
    wheel({960, 540}, {0, 3});
    EXPECT_FLOAT_EQ(x(), -800) << "a view that leaves the wheel to others";
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheRange) {
    scroll->setHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(x(), -200, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5f);
}

}  // namespace

// Curved text: the bend of one vertex, the cached circumference, the element's width on the arc,
// and a laid-out text whose every corner ends on its circle.
#include "progress/curved_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flow_fixture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace zorvane {
namespace {

// Checks how text is bent round a circle, from single vertices up to laid-out glyphs. The first
// test feeds points straight to the bend, the second runs frames to see the component resize its
// element and correct bad values, and the last compares a curved text with a flat twin, corner by
// corner. The circle has radius R = radius * scaleFactor and its centre R below the origin, so the
// baseline's middle stays in place.
class CurvedTextTest : public flowtest::FlowFixture {
  protected:
    zv::Object& textObject(const char* name, bool curved) {
        // Made on first use and then shared, so the flat and the bent text of one test sit under
        // the same canvas.
        if (!canvas_) {
            canvas_ = &zv::Object::create("Canvas");
            canvas_->addComponent<zv::Canvas>();
        }
        zv::Object& o = zv::Object::create(name, canvas_);
        o.addComponent<zv::RectTransform>().setSize({400, 80});
        auto& t = o.addComponent<zv::Text>();
        t.text = "CURVED";
        t.fontSize = 40;
        t.alignment = zv::TextAnchor::MiddleCenter;
        t.horizontalOverflow = zv::HorizontalWrapMode::Overflow;
        if (curved) o.addComponent<CurvedText>();
        return o;
    }
    zv::Object* canvas_ = nullptr;
};

TEST_F(CurvedTextTest, AVertexTurnsOverTheTopOfTheCircle) {
    CurvedText& c = zv::Object::create("c").addComponent<CurvedText>();
    c.radius = 2;
    c.scaleFactor = 50;  // R = 100
    const float C = c.circumference();
    ASSERT_NEAR(C, 2 * std::numbers::pi_v<float> * 100, 1e-3);
    struct Case {
        zv::Vec2 in, out;
    };
    // x is used as arc length and y as height above the circle: the angle is x / R, and the result
    // is ((R + y) sin, (R + y) cos - R). For x = -C/4 and y = 20 the angle is -90 degrees, giving
    // (-120, -100).
    const Case cases[] = {
        {{0, 0}, {0, 0}},              // the middle of the baseline stays
        {{0, 10}, {0, 10}},            // straight up stays straight up
        {{C / 4, 0}, {100, -100}},     // a quarter round: on the right side of the circle
        {{-C / 4, 20}, {-120, -100}},  // the left side, 20 above the baseline
        {{C / 2, 0}, {0, -200}},       // half round: at the bottom
    };
    for (const Case& k : cases) {
        const zv::Vec2 v = c.bendVertex(k.in);
        EXPECT_NEAR(v.x, k.out.x, 1e-2) << k.in.x << "," << k.in.y;
        EXPECT_NEAR(v.y, k.out.y, 1e-2) << k.in.x << "," << k.in.y;
    }
}

TEST_F(CurvedTextTest, WidthFollowsTheArcAndNonPositiveValuesBecomeTiny) {
    zv::Object& o = textObject("t", true);
    auto& c = *o.getComponent<CurvedText>();
    c.radius = 1;
    c.scaleFactor = 100;
    c.wrapAngle = 90;
    frame();
    // 90 of 360 degrees is a quarter of the circumference, about 157 units; the height keeps the
    // 80 it was created with.
    EXPECT_NEAR(o.getComponent<zv::RectTransform>()->rect().width, 2 * std::numbers::pi_v<float> * 100 / 4,
                1e-2);
    EXPECT_EQ(o.getComponent<zv::RectTransform>()->rect().height, 80);

    c.radius = 0;
    c.scaleFactor = -5;
    frame();
    EXPECT_EQ(c.radius, 0.001f);
    EXPECT_EQ(c.scaleFactor, 0.001f);
    // Both factors at 0.001 still leave a circumference of about 6.3e-6, so it stays above zero.
    EXPECT_GT(c.circumference(), 0.0f);
}

TEST_F(CurvedTextTest, EveryLaidOutCornerLandsOnItsCircle) {
    zv::Object& flat = textObject("flat", false);
    zv::Object& bent = textObject("bent", true);
    auto& c = *bent.getComponent<CurvedText>();
    c.radius = 3;  // R = 300
    frame();
    // The frame above may have fitted the bent element's width to its arc. Giving both the same
    // size again, with no frame before the glyphs are read, keeps the two layouts comparable.
    bent.getComponent<zv::RectTransform>()->setSize({400, 80});
    flat.getComponent<zv::RectTransform>()->setSize({400, 80});
    const auto& a = flat.getComponent<zv::Text>()->glyphs();
    const auto& b = bent.getComponent<zv::Text>()->glyphs();
    if (a.empty()) GTEST_SKIP() << "no fonts to lay the text out with";
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(a.size(), b.size());
    const float R = 300;
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 4; ++k) {
            const zv::Vec2 p = a[i].corners[static_cast<size_t>(k)].position;
            const zv::Vec2 q = b[i].corners[static_cast<size_t>(k)].position;
            // Distance is measured from the circle's centre (0, -R): a corner 10 above the
            // baseline must end 310 from it.
            EXPECT_NEAR(std::hypot(q.x, q.y + R), p.y + R, 1e-2);
            EXPECT_EQ(a[i].corners[static_cast<size_t>(k)].uv, b[i].corners[static_cast<size_t>(k)].uv);
            // Corners this close to the middle bend to an x near zero, where rounding could decide
            // the sign.
            if (std::abs(p.x) > 1) {
                EXPECT_EQ(q.x > 0, p.x > 0) << "letters keep their side";
            }
        }
}

}  // namespace
}  // namespace zorvane

// Punch and shake: they swing around the start, stay within their strength and come to rest exactly
// where they began; shakes repeat for a given seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_system.hpp"

namespace {

using zv::Tween;
using zv::Vec3;

class ShakePunchTest : public ::testing::Test {
  protected:
    // Runs until the tween ends, recording the watched value every frame.
    template <class F>
    std::vector<Vec3> record(Tween t, F watch) {
        std::vector<Vec3> out;
        for (int i = 0; i < 600 && t.isActive(); ++i) {
            engine.runFrame(1.0f / 60.0f);
            out.push_back(watch());
        }
        return out;
    }
    std::vector<Vec3> shake(std::uint32_t seed, float strength, bool snapping) {
        engine.system<zv::TweenSystem>().setSeed(seed);
        obj.transform().setLocalPosition(start);
        return record(Tween::shakePosition(obj, 0.5f, strength, 10, 90.0f, snapping, true),
                      [&] { return obj.transform().localPosition(); });
    }
    zv::Engine engine;
    zv::Object& obj = zv::Object::create("obj");
    const Vec3 start{1, 2, 0};
};

struct PunchCase {
    float elasticity;
    bool goesBelowStart;
};

TEST_F(ShakePunchTest, PunchSwingsAndReturnsToTheStartScale) {
    for (PunchCase c : {PunchCase{1.0f, true}, PunchCase{0.0f, false}}) {
        SCOPED_TRACE(c.elasticity);
        obj.transform().setLocalScale({2, 2, 1});
        auto path = record(Tween::punchScale(obj, {0.5f, 0.5f, 0}, 1.0f, 3, c.elasticity),
                           [&] { return obj.transform().localScale(); });
        ASSERT_EQ(path.size(), 60u);
        auto [lo, hi] =
            std::minmax_element(path.begin(), path.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
        EXPECT_GT(hi->x, 2.2f);
        EXPECT_LE(hi->x, 2.5f);
        EXPECT_EQ(lo->x < 1.99f, c.goesBelowStart);
        EXPECT_EQ(path.back(), Vec3(2, 2, 1));
    }
}

TEST_F(ShakePunchTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    auto path = shake(7, 0.5f, false);
    ASSERT_EQ(path.size(), 30u);
    float farthest = 0;
    for (Vec3 p : path) {
        EXPECT_LE(std::abs(p.x - start.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(p.y - start.y), 0.5f + 1e-5f);
        EXPECT_EQ(p.z, 0.0f);
        farthest = std::max(farthest, zv::distance(p, start));
    }
    EXPECT_GT(farthest, 0.2f) << "it does shake";
    EXPECT_EQ(path.back(), start);
}

TEST_F(ShakePunchTest, ShakeRepeatsForASeedAndSnapsToWholeUnits) {
    EXPECT_EQ(shake(3, 1.0f, false), shake(3, 1.0f, false));
    EXPECT_NE(shake(3, 1.0f, false), shake(4, 1.0f, false));
    // Snapped offsets are whole units at the shake points; in between, the path runs straight.
    engine.system<zv::TweenSystem>().setSeed(5);
    obj.transform().setLocalPosition(start);
    Tween::shakePosition(obj, 1.0f, 3.0f, 2, 90.0f, true, false).setEase(zv::Ease::Linear);
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0f / 60.0f);  // one third: the first shake point
    Vec3 p = obj.transform().localPosition();
    EXPECT_NEAR(p.x, std::round(p.x), 1e-4f);
    EXPECT_NEAR(p.y, std::round(p.y), 1e-4f);
    EXPECT_NE(p, start);
}

}  // namespace

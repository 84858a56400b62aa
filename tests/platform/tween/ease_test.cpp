// Easing curves against the published Penner formulas, and their names as scene files write them.
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/ease.hpp"

namespace {

using zv::Ease;

// One row is one curve sampled at a quarter, half and three quarters of its progress. The in and
// out forms mirror each other, which helps when adding a row: OutBack at 0.25 is 1 minus InBack at
// 0.75, so 1 - 0.182590 = 0.817410.
struct EaseCase {
    Ease ease;
    float at25, at50, at75;  // worked out by hand from the formulas
};

const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutBack, 0.817410f, 1.087698f, 1.064137f},
    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
};

TEST(Ease, CurvesMatchPennerFormulas) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(zv::getEaseName(c.ease)));
        // The ends are compared exactly, the samples between them only to 1e-5, because the table
        // is rounded to six decimals.
        EXPECT_EQ(zv::evaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(zv::evaluateEase(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(zv::evaluateEase(c.ease, 0.5f), c.at50, 1e-5f);
        EXPECT_NEAR(zv::evaluateEase(c.ease, 0.75f), c.at75, 1e-5f);
        EXPECT_EQ(zv::evaluateEase(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, EveryCurveEndsExactlyAndClampsProgress) {
    // The loop needs the enumerators to run without gaps from 0 to InOutBounce; a curve placed
    // after InOutBounce would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(zv::getEaseName(e)));
        EXPECT_EQ(zv::evaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(zv::evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(zv::evaluateEase(e, 1.5f), 1.0f);
        EXPECT_EQ(zv::evaluateEase(e, -0.5f), 0.0f);
        // Continuity near the ends: no curve jumps on its last or first step.
        EXPECT_NEAR(zv::evaluateEase(e, 0.9999f), 1.0f, 0.02f);
        // The tolerance leaves room for steep starts: OutCirc at 0.0001 is already sqrt(1 -
        // 0.9999²), about 0.0141.
        EXPECT_NEAR(zv::evaluateEase(e, 0.0001f), 0.0f, 0.02f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(zv::findEase(zv::getEaseName(e)), e);
    }
    EXPECT_EQ(zv::findEase("OutBounce"), Ease::OutBounce);
    // Lookup is case-sensitive.
    EXPECT_FALSE(zv::findEase("outbounce").has_value());
    EXPECT_FALSE(zv::findEase("").has_value());
}

}  // namespace

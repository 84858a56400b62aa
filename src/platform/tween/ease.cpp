/*
 * Turns linear progress into eased progress and translates curves to and from their scene-file
 * names. The evaluator clamps its input, returns both ends untouched and picks one closed formula
 * for each curve. All three bounce curves are built from a single helper by mirroring and halving
 * it. The two name lookups scan one constant table in opposite directions, and nothing here keeps
 * state between calls.
 */
#include "platform/tween/ease.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/math.hpp"

namespace zv {
namespace {

constexpr float kBack = 1.70158f;  // the usual 10 % overshoot
// About 2.595. InOutBack draws each half at half height, so plain kBack would overshoot by only 5
// %; this larger factor brings it back to 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with low points at 0, 0.75, 0.9375 and 0.984375, meeting at height 1. Each branch
// shifts t to the middle of its arc: t = 0.5 becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    std::string_view name;
};
// A new curve needs a row here as well as a case in evaluateEase; without the row findEase cannot
// find it and getEaseName reports "Linear".
constexpr std::array<Named, 19> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},     {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},     {Ease::InQuad, "InQuad"},     {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},   {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InCirc, "InCirc"},     {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},     {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float evaluateEase(Ease ease, float t) {
    // Progress outside 0..1 would also make the circular curves take the root of a negative
    // number.
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every curve, so a finished tween sits exactly on its end value.
    if (t == 0.0f || t == 1.0f) return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half is the first one mirrored: t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Goes below 0 early on (about -0.088 at t = 0.5), so users of the result must accept
            // values outside 0..1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            // u runs 0..2 so that each half is a full back curve; the second uses u - 2, which
            // runs -1..0.
            float u = 2.0f * t;
            return t < 0.5f
                       ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f
                       : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) /
                             2.0f;
        }
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // For t = 0.25 this is (1 - outBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it eases linearly.
    return t;
}

std::string_view getEaseName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

std::optional<Ease> findEase(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

}  // namespace zv

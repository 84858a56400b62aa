#pragma once
// Easing curves: the standard Penner curves, each mapping progress 0..1 to eased progress
// (0 at 0 and 1 at 1; the back curves overshoot in between).

#include <optional>
#include <string_view>

namespace zv {

/// An easing curve. The names match the scene files' spelling ("OutBack", "InOutQuad", ...).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress of `ease` at progress `t` (clamped to 0..1).
float evaluateEase(Ease ease, float t);
/// The curve's name as scene files write it ("OutBounce").
std::string_view getEaseName(Ease ease);
/// The curve named `name` (case-sensitive, as `getEaseName` writes it), or nothing for an unknown name.
std::optional<Ease> findEase(std::string_view name);

}  // namespace zv

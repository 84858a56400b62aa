#pragma once
// The polygon clipping the shattering uses, in the game's vector type: both outlines are scaled by
// `multiplier` into integer points, intersected with even-odd fill, and scaled back.

#include <vector>

#include "platform/engine/math.hpp"

namespace zorvane {

class ClipperHelper {
  public:
    /// Scale from world units to the clipper's integer coordinates.
    static constexpr float multiplier = 1000.0f;

    /// The parts of `piece` inside `boundary`, counter-clockwise; empty when they do not overlap.
    static std::vector<std::vector<zv::Vec2>> clip(const std::vector<zv::Vec2>& boundary,
                                                   const std::vector<zv::Vec2>& piece);
};

}  // namespace zorvane

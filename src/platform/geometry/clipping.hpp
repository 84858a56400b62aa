#pragma once
// Polygon intersection in integer coordinates (Clipper, even-odd fill).

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// Scale from our coordinates to the clipper's integers: 1/1000 of a unit is the finest step.
inline constexpr double kClipScale = 1000.0;

/// The parts of `subject` inside `clip` (both closed, even-odd fill), counter-clockwise, with
/// coordinates rounded to 1 / `scale`. Pieces without area are dropped. Non-finite or
/// out-of-range input gives no pieces.
std::vector<Polygon> IntersectPolygons(const Polygon& subject, const Polygon& clip,
                                       double scale = kClipScale);
/// The parts of every subject inside `clip`, subject after subject, as `IntersectPolygons` gives
/// them; the clip outline is converted once.
std::vector<Polygon> IntersectEach(const std::vector<Polygon>& subjects, const Polygon& clip,
                                   double scale = kClipScale);

}  // namespace zv

#pragma once
// Voronoi cells of planar sites, bounded by a rectangle.

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// One convex, counter-clockwise cell per site: the part of `bounds` nearer to that site than to
/// any other. The cells tile `bounds`. A repeated site gets an empty cell after its first
/// occurrence; so does a non-finite site. Sites outside `bounds` are allowed (their cell may be empty).
std::vector<Polygon> ComputeVoronoiCells(const std::vector<Point>& sites, const Rect& bounds);

}  // namespace zv

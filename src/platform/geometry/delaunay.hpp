#pragma once
// Delaunay triangulation of a planar point set.

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// Delaunay triangles of `points`, counter-clockwise, as indices into `points`. The triangles cover
/// the convex hull of the points. A repeated point takes part once (under its first index);
/// fewer than three distinct points, or all of them on one line, give no triangles. Among
/// co-circular points any valid split is chosen. Non-finite points are ignored.
std::vector<Triangle> TriangulateDelaunay(const std::vector<Point>& points);

/// Corners of each triangle as polygons (counter-clockwise).
std::vector<Polygon> GetTrianglePolygons(const std::vector<Point>& points,
                                         const std::vector<Triangle>& triangles);

}  // namespace zv

#pragma once
// Private to the geometry module: finding repeated points in a point set.

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv::detail {

/// Indices, in increasing order, of the finite points that do not repeat an earlier one. Points
/// closer than `relativeTolerance` times the set's extent count as the same point.
std::vector<int> FindDistinctPoints(const std::vector<Point>& points, double relativeTolerance = 1e-9);

}  // namespace zv::detail

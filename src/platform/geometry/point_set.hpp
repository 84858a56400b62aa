#pragma once
// Private to the geometry module: repeated points in a point set, and its points nearest first.

#include <utility>
#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv::detail {

/// Indices, in increasing order, of the finite points that do not repeat an earlier one. Points
/// closer than `relativeTolerance` times the set's extent count as the same point.
std::vector<int> FindDistinctPoints(const std::vector<Point>& points, double relativeTolerance = 1e-9);

/// True when `a` comes before `b` among (squared distance, index) pairs: nearer first, and the
/// lower index first among equal distances. A total order, so sorting by it gives the same sequence
/// with every standard library (symmetric outlines have many equal distances).
inline bool IsNearerFirst(const std::pair<double, int>& a, const std::pair<double, int>& b) {
    return a.first < b.first || (a.first == b.first && a.second < b.second);
}

}  // namespace zv::detail

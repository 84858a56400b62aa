#include "platform/geometry/point_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace zv {
namespace {

// Lattice points in rings of exactly equal squared distance from the origin, shuffled so that every
// ring's points are spread over the indices: far more ties than a sort's small-range fallback
// handles in order by itself.
std::vector<Point> TiedRings() {
    std::vector<Point> points;
    for (const Point base : {Point{2, 1}, Point{1, 0}, Point{2, 2}, Point{3, 1}, Point{1, 1}, Point{3, 0},
                             Point{3, 2}, Point{2, 0}}) {
        for (const double sx : {1.0, -1.0})
            for (const double sy : {1.0, -1.0})
                for (const bool swap : {false, true}) {
                    const Point p = swap ? Point{sy * base.y, sx * base.x} : Point{sx * base.x, sy * base.y};
                    if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
                }
    }
    EXPECT_EQ(std::gcd(points.size(), std::size_t{7}), 1u);  // so the shuffle takes every point once
    std::vector<Point> shuffled;
    for (std::size_t i = 0; i < points.size(); ++i) shuffled.push_back(points[(i * 7) % points.size()]);
    return shuffled;
}

TEST(PointSet, NearestFirstWithEqualDistancesInIndexOrder) {
    const std::vector<Point> points = TiedRings();
    ASSERT_GT(points.size(), 32u);
    // Every index but a few, as a set without its repeated points would give them.
    std::vector<std::pair<double, int>> order;
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        if (i % 9 != 4) order.emplace_back(points[i].x * points[i].x + points[i].y * points[i].y, i);
    std::vector<std::pair<double, int>> expected = order;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::sort(order.begin(), order.end(), detail::IsNearerFirst);
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace zv

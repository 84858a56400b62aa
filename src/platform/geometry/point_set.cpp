#include "platform/geometry/point_set.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/geometry/polygon.hpp"

namespace zv::detail {

std::vector<int> FindDistinctPoints(const std::vector<Point>& all, double relativeTolerance) {
    std::vector<int> ids;
    std::vector<Point> points;
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (!std::isfinite(all[i].x) || !std::isfinite(all[i].y)) continue;
        ids.push_back(i);
        points.push_back(all[i]);
    }
    const int n = static_cast<int>(points.size());
    // first[i]: the earliest point that point i coincides with.
    std::vector<int> first(points.size());
    std::iota(first.begin(), first.end(), 0);
    const Rect box = GetBounds(points);
    const double tol = relativeTolerance * std::max({box.Width(), box.Height(), 1e-300});
    // Sweep in x order: only points within `tol` in x can coincide.
    std::vector<int> order(first);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return points[a].x < points[b].x || (points[a].x == points[b].x && a < b);
    });
    for (int i = 0; i < n; ++i) {
        const int pi = order[i];
        for (int j = i + 1; j < n && points[order[j]].x - points[pi].x <= tol; ++j) {
            const int pj = order[j];
            if (std::abs(points[pj].y - points[pi].y) > tol) continue;
            // Link the later index to the earliest one seen for either.
            const int root = std::min(first[pi], first[pj]);
            const int other = std::max(first[pi], first[pj]);
            for (int& f : first)
                if (f == other) f = root;
        }
    }
    std::vector<int> distinct;
    for (int i = 0; i < n; ++i)
        if (first[i] == i) distinct.push_back(ids[i]);
    return distinct;
}

}  // namespace zv::detail

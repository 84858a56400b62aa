#include "platform/geometry/voronoi.hpp"

// Each cell is the bounding rectangle cut by the bisector half-plane of every other site. For the
// handful of sites a break uses this is as fast as a sweep, and it stays exact for collinear and
// co-circular sites, where sweeps and duals need special cases.

#include <algorithm>
#include <utility>

#include "platform/geometry/point_set.hpp"
#include "platform/geometry/polygon.hpp"

namespace zv {

namespace {

// Writes the kept part of `convex` into `out` (which must not be `convex`); empty when less than a
// triangle remains. Kept out of line: built into the cell loop it takes more instructions.
[[gnu::noinline]] void ClipInto(const Polygon& convex, Point origin, Point normal, Polygon& out) {
    out.clear();
    const std::size_t n = convex.size();
    auto side = [&](Point p) { return (p.x - origin.x) * normal.x + (p.y - origin.y) * normal.y; };
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = convex[i];
        const Point b = convex[(i + 1) % n];
        const double sa = side(a);
        const double sb = side(b);
        if (sa <= 0.0) out.push_back(a);
        if ((sa < 0.0 && sb > 0.0) || (sa > 0.0 && sb < 0.0)) {
            const double t = sa / (sa - sb);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    if (out.size() < 3) out.clear();
}

}  // namespace

std::vector<Polygon> ComputeVoronoiCells(const std::vector<Point>& sites, const Rect& bounds) {
    std::vector<Polygon> cells(sites.size());
    if (bounds.IsEmpty()) return cells;
    const std::vector<int> unique = detail::FindDistinctPoints(sites);
    const Polygon box = MakeRectPolygon(bounds);

    Polygon cell;
    Polygon scratch;
    std::vector<std::pair<double, int>> others;  // squared distance to the site, other site
    others.reserve(unique.size());
    for (const int i : unique) {
        cell = box;
        const Point s = sites[i];
        // Nearest sites first: their bisectors shrink the cell fastest, so later ones rarely cut.
        others.clear();
        for (const int k : unique)
            others.emplace_back(
                (sites[k].x - s.x) * (sites[k].x - s.x) + (sites[k].y - s.y) * (sites[k].y - s.y), k);
        // Ties broken by index, so every standard library's sort gives the same order. Through a lambda
        // of this file the compiler builds the sort into this loop, which it does not for a comparator
        // shared by header.
        std::sort(others.begin(), others.end(),
                  [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
                      return detail::IsNearerFirst(a, b);
                  });
        // The bisector of a site more than twice as far as every corner of the cell is cannot cut
        // it, nor can those of the sites after it (farther still, and the cell only shrinks).
        double reach = 0.0;  // the farthest corner's squared distance, the cell as it stands
        const auto measureReach = [&] {
            reach = 0.0;
            for (const Point& p : cell)
                reach = std::max(reach, (p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y));
        };
        measureReach();
        for (const auto& [distance, j] : others) {
            if (j == i) continue;
            if (distance > 4.5 * reach) break;
            const Point o = sites[j];
            const Point middle{0.5 * (s.x + o.x), 0.5 * (s.y + o.y)};
            const Point normal{o.x - s.x, o.y - s.y};
            const bool cuts = std::any_of(cell.begin(), cell.end(), [&](const Point& p) {
                return (p.x - middle.x) * normal.x + (p.y - middle.y) * normal.y > 0.0;
            });
            if (!cuts) continue;  // the bisector misses the cell so far
            ClipInto(cell, middle, normal, scratch);
            std::swap(cell, scratch);
            if (cell.empty()) break;
            measureReach();
        }
        cells[i] = cell;
    }
    return cells;
}

}  // namespace zv

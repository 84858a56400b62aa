#include "platform/geometry/delaunay.hpp"

// Sweep-hull construction: the points are added in order of distance from a seed triangle, so each
// new point lies outside the hull so far and is joined to every hull edge it sees; Lawson flips then
// restore the empty-circle property. Because every point is joined to the hull, the result always
// covers the whole convex hull, which the fracture relies on to tile an outline.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "platform/geometry/point_set.hpp"
#include "platform/geometry/polygon.hpp"

namespace zv {

namespace {

// Tolerances for coordinates normalised to the unit box.
constexpr double kOrientEpsilon = 1e-12;
constexpr double kCircleEpsilon = 1e-12;

double InCircle(Point a, Point b, Point c, Point d) {
    const double adx = a.x - d.x, ady = a.y - d.y;
    const double bdx = b.x - d.x, bdy = b.y - d.y;
    const double cdx = c.x - d.x, cdy = c.y - d.y;
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
           (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

double CircumradiusSquared(Point a, Point b, Point c) {
    const double bx = b.x - a.x, by = b.y - a.y;
    const double cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    if (d == 0.0) return std::numeric_limits<double>::infinity();
    const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    return ux * ux + uy * uy;
}

Point Circumcentre(Point a, Point b, Point c) {
    const double bx = b.x - a.x, by = b.y - a.y;
    const double cx = c.x - a.x, cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    const double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
    const double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
    return {a.x + ux, a.y + uy};
}

double DistanceSquared(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Triangles as flat vertex triples; half-edge e = 3t + k runs from corner k to corner k + 1.
class Mesh {
  public:
    explicit Mesh(const Polygon& pts) : p_(pts) { edges_.reserve(pts.size() * 8); }

    int Add(int a, int b, int c) {
        const int t = static_cast<int>(v_.size() / 3);
        v_.insert(v_.end(), {a, b, c});
        Index(t);
        return t;
    }

    // Flips every edge reachable from `start` that fails the empty-circle test.
    void Legalize(int start) {
        stack_.assign(1, start);
        while (!stack_.empty()) {
            const int e = stack_.back();
            stack_.pop_back();
            const int t = e / 3;
            const int a = v_[e], b = v_[Next(e)], c = v_[Prev(e)];
            const int f = Find(b, a);
            if (f < 0) continue;
            const int u = f / 3;
            const int d = v_[Prev(f)];
            if (InCircle(p_[a], p_[b], p_[c], p_[d]) <= kCircleEpsilon) continue;
            edges_.erase(Key(a, b));
            edges_.erase(Key(b, a));
            Set(t, c, a, d);
            Set(u, d, b, c);
            stack_.push_back(3 * t + 1);  // a -> d
            stack_.push_back(3 * u);      // d -> b
        }
    }

    std::vector<Triangle> Triangles() const {
        std::vector<Triangle> out;
        out.reserve(v_.size() / 3);
        for (std::size_t i = 0; i < v_.size(); i += 3) out.push_back({v_[i], v_[i + 1], v_[i + 2]});
        return out;
    }

  private:
    static int Next(int e) { return e % 3 == 2 ? e - 2 : e + 1; }
    static int Prev(int e) { return e % 3 == 0 ? e + 2 : e - 1; }
    static std::uint64_t Key(int from, int to) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
               static_cast<std::uint32_t>(to);
    }
    int Find(int from, int to) const {
        const auto it = edges_.find(Key(from, to));
        return it == edges_.end() ? -1 : it->second;
    }
    void Set(int t, int a, int b, int c) {
        v_[3 * t] = a;
        v_[3 * t + 1] = b;
        v_[3 * t + 2] = c;
        Index(t);
    }
    void Index(int t) {
        for (int k = 0; k < 3; ++k) edges_[Key(v_[3 * t + k], v_[3 * t + (k + 1) % 3])] = 3 * t + k;
    }

    const Polygon& p_;
    std::vector<int> v_;
    std::unordered_map<std::uint64_t, int> edges_;
    std::vector<int> stack_;
};

}  // namespace

std::vector<Triangle> TriangulateDelaunay(const std::vector<Point>& points) {
    // Distinct finite points, normalised to the unit box so the tolerances mean the same at any scale.
    const std::vector<int> original = detail::FindDistinctPoints(points);
    std::vector<Point> p;
    p.reserve(original.size());
    for (const int i : original) p.push_back(points[i]);
    const Rect box = GetBounds(p);
    const double size = std::max(box.Width(), box.Height());
    if (!(size > 0.0)) return {};
    for (Point& q : p) q = {(q.x - box.minX) / size, (q.y - box.minY) / size};
    const int n = static_cast<int>(p.size());
    if (n < 3) return {};

    // Seed triangle: the point nearest the middle, its nearest neighbour, and the point making the
    // smallest circumcircle with them.
    const Point middle{0.5 * box.Width() / size, 0.5 * box.Height() / size};
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (DistanceSquared(p[i], middle) < DistanceSquared(p[i0], middle)) i0 = i;
    int i1 = -1;
    for (int i = 0; i < n; ++i)
        if (i != i0 && (i1 < 0 || DistanceSquared(p[i], p[i0]) < DistanceSquared(p[i1], p[i0]))) i1 = i;
    int i2 = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        if (i == i0 || i == i1 || std::abs(Cross(p[i0], p[i1], p[i])) <= kOrientEpsilon) continue;
        const double r = CircumradiusSquared(p[i0], p[i1], p[i]);
        if (r < best) {
            best = r;
            i2 = i;
        }
    }
    if (i2 < 0) return {};  // every point on one line
    if (Cross(p[i0], p[i1], p[i2]) < 0.0) std::swap(i1, i2);

    const Point centre = Circumcentre(p[i0], p[i1], p[i2]);
    std::vector<int> order;
    order.reserve(n);
    for (int i = 0; i < n; ++i)
        if (i != i0 && i != i1 && i != i2) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const double da = DistanceSquared(p[a], centre), db = DistanceSquared(p[b], centre);
        return da < db || (da == db && a < b);
    });

    Mesh mesh(p);
    mesh.Add(i0, i1, i2);
    std::vector<int> hull{i0, i1, i2};  // counter-clockwise
    std::vector<char> visible;
    for (const int q : order) {
        const std::size_t h = hull.size();
        visible.assign(h, 0);
        bool any = false;
        for (std::size_t k = 0; k < h; ++k) {
            visible[k] = Cross(p[hull[k]], p[hull[(k + 1) % h]], p[q]) < -kOrientEpsilon;
            any = any || visible[k];
        }
        if (!any) continue;  // on the hull within tolerance: it adds no area
        // The visible edges form one run; start where an invisible edge precedes a visible one.
        std::size_t s = 0;
        while (!(visible[s] && !visible[(s + h - 1) % h])) ++s;
        std::size_t count = 0;
        while (count < h && visible[(s + count) % h]) {
            const int a = hull[(s + count) % h];
            const int b = hull[(s + count + 1) % h];
            const int t = mesh.Add(b, a, q);
            mesh.Legalize(3 * t);
            ++count;
        }
        // Replace the hull vertices strictly inside the visible run by q.
        std::vector<int> next;
        next.reserve(h + 1);
        for (std::size_t k = 0; k + count <= h; ++k) next.push_back(hull[(s + count + k) % h]);
        next.push_back(q);
        hull = std::move(next);
    }

    std::vector<Triangle> triangles = mesh.Triangles();
    for (Triangle& t : triangles) t = {original[t.a], original[t.b], original[t.c]};
    return triangles;
}

std::vector<Polygon> GetTrianglePolygons(const std::vector<Point>& points,
                                         const std::vector<Triangle>& triangles) {
    std::vector<Polygon> out;
    out.reserve(triangles.size());
    for (const Triangle& t : triangles) out.push_back({points[t.a], points[t.b], points[t.c]});
    return out;
}

}  // namespace zv

#include "platform/geometry/polygon.hpp"

#include <algorithm>
#include <cmath>

namespace zv {

double Cross(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool IsShorterThan(Point a, Point b, double limit) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy, goal = limit * limit;
    if (squared > goal * (1.0 + 1e-9)) return false;
    if (squared < goal * (1.0 - 1e-9)) return true;
    return std::hypot(dx, dy) < limit;
}

double GetSignedArea(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return 0.0;
    // Relative to the first vertex, which keeps precision for polygons far from the origin.
    double twice = 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) twice += Cross(polygon[0], polygon[i], polygon[i + 1]);
    return 0.5 * twice;
}

double GetArea(const Polygon& polygon) {
    return std::abs(GetSignedArea(polygon));
}

Point GetVertexMean(const std::vector<Point>& points) {
    if (points.empty()) return {};
    Point sum;
    for (const Point& p : points) {
        sum.x += p.x;
        sum.y += p.y;
    }
    const double n = static_cast<double>(points.size());
    return {sum.x / n, sum.y / n};
}

Point GetCentroid(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return GetVertexMean(polygon);
    const Point o = polygon[0];
    double twiceArea = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Point a{polygon[i].x - o.x, polygon[i].y - o.y};
        const Point b{polygon[i + 1].x - o.x, polygon[i + 1].y - o.y};
        const double w = a.x * b.y - a.y * b.x;
        twiceArea += w;
        cx += w * (a.x + b.x);
        cy += w * (a.y + b.y);
    }
    const Rect box = GetBounds(polygon);
    const double size = std::max(box.Width(), box.Height());
    if (std::abs(twiceArea) <= 1e-14 * size * size) return GetVertexMean(polygon);
    return {o.x + cx / (3.0 * twiceArea), o.y + cy / (3.0 * twiceArea)};
}

Rect GetBounds(const std::vector<Point>& points) {
    if (points.empty()) return {};
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        r.minX = std::min(r.minX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxX = std::max(r.maxX, p.x);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

Rect GetUnion(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
            std::max(a.maxY, b.maxY)};
}

bool IsCounterClockwise(const Polygon& polygon) {
    return GetSignedArea(polygon) > 0.0;
}

void MakeCounterClockwise(Polygon& polygon) {
    if (GetSignedArea(polygon) < 0.0) std::reverse(polygon.begin(), polygon.end());
}

bool IsConvex(const Polygon& polygon, double tolerance) {
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = polygon[(i + n - 1) % n];
        const Point b = polygon[i];
        const Point c = polygon[(i + 1) % n];
        if (Cross(a, b, c) < -tolerance) return false;
    }
    return GetSignedArea(polygon) > 0.0;
}

bool IsPointInPolygon(const Polygon& polygon, Point p) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

bool IsFinite(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

namespace {

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance of p from the line through a and b; from a itself when a and b coincide.
double DistanceToLine(Point a, Point b, Point p) {
    const double len = Distance(a, b);
    if (len <= 0.0) return Distance(a, p);
    return std::abs(Cross(a, b, p)) / len;
}

// Exactly DistanceToLine(a, b, p) < limit. The length of a..b lies between the sum of its
// coordinates' magnitudes and that sum over the square root of two, which settles most vertices
// without a root.
bool IsNearLine(Point a, Point b, Point p, double limit) {
    const double sum = std::abs(b.x - a.x) + std::abs(b.y - a.y);
    if (sum > 1e-100 && limit > 0.0) {
        const double cross = std::abs(Cross(a, b, p));
        if (cross > limit * sum * (1.0 + 1e-9)) return false;
        if (cross < limit * sum * (0.7071 * (1.0 - 1e-9))) return true;
    }
    return DistanceToLine(a, b, p) < limit;
}

}  // namespace

bool IsSimplified(const Polygon& ring, double minDistance) {
    // What the first pass of SimplifyPolygon tests, on a ring where it drops nothing.
    const std::size_t n = ring.size();
    if (n < 2) return true;
    for (std::size_t i = 1; i < n; ++i)
        if (IsShorterThan(ring[i], ring[i - 1], minDistance)) return false;
    if (IsShorterThan(ring[n - 1], ring[0], minDistance)) return false;
    if (n < 3) return true;
    for (std::size_t i = 0; i < n; ++i)
        if (IsNearLine(ring[(i + n - 1) % n], ring[(i + 1) % n], ring[i], minDistance)) return false;
    return true;
}

Polygon SimplifyPolygon(const Polygon& polygon, double minDistance) {
    Polygon ring = polygon;
    SimplifyInPlace(ring, minDistance);
    return ring;
}

void SimplifyInPlace(Polygon& ring, double minDistance) {
    if (IsSimplified(ring, minDistance)) return;  // the common case: nothing to drop, nothing copied
    Polygon kept;
    kept.reserve(ring.size());
    bool changed = true;
    while (changed && ring.size() >= 2) {
        changed = false;
        // Near-duplicates first: a vertex too close to the one kept before it goes.
        kept.clear();
        for (const Point& p : ring) {
            if (!kept.empty() && IsShorterThan(p, kept.back(), minDistance)) {
                changed = true;
                continue;
            }
            kept.push_back(p);
        }
        if (kept.size() > 1 && IsShorterThan(kept.back(), kept.front(), minDistance)) {
            kept.pop_back();
            changed = true;
        }
        ring.swap(kept);
        // Then one straight vertex per pass, so each test sees its real neighbours.
        const std::size_t n = ring.size();
        if (n < 3) break;
        for (std::size_t i = 0; i < n; ++i) {
            const Point prev = ring[(i + n - 1) % n];
            const Point next = ring[(i + 1) % n];
            const Point cur = ring[i];
            // A vertex on the line through its neighbours is straight or the tip of a zero-width spike.
            if (IsNearLine(prev, next, cur, minDistance)) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
}

Polygon MakeRectPolygon(const Rect& rect) {
    return {{rect.minX, rect.minY}, {rect.maxX, rect.minY}, {rect.maxX, rect.maxY}, {rect.minX, rect.maxY}};
}

}  // namespace zv

#include "platform/geometry/decomposition.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/geometry/polygon.hpp"

namespace zv {

namespace {

double Length(Point a, Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Turn at b relative to the lengths involved: > 0 left, < 0 right, about 0 straight.
double RelativeTurn(Point a, Point b, Point c) {
    const double scale = Length(a, b) * Length(b, c);
    return scale > 0.0 ? Cross(a, b, c) / scale : 0.0;
}

constexpr double kStraight = 1e-9;

// The side of RelativeTurn(a, b, c): 0 where it is within kStraight of straight, else its sign.
// The lengths (two square roots) are needed only near straight: the sum of the coordinates'
// magnitudes is at least the length, so a cross product well above kStraight times those sums is
// a clear turn whatever the rounding.
int TurnSide(Point a, Point b, Point c) {
    const double cross = Cross(a, b, c);
    const double bound =
        (std::abs(b.x - a.x) + std::abs(b.y - a.y)) * (std::abs(c.x - b.x) + std::abs(c.y - b.y));
    if (bound > 1e-100 && std::abs(cross) > 4.0 * kStraight * bound) return cross > 0.0 ? 1 : -1;
    const double turn = RelativeTurn(a, b, c);
    return std::abs(turn) <= kStraight ? 0 : turn > 0.0 ? 1 : -1;
}

// A right turn beyond kStraight; a left one never is, so its lengths are not needed.
bool TurnsRight(Point a, Point b, Point c) {
    return Cross(a, b, c) < 0.0 && RelativeTurn(a, b, c) < -kStraight;
}

bool IsConvexRing(const Polygon& ring) {
    const std::size_t n = ring.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (TurnsRight(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n])) return false;
    return GetSignedArea(ring) > 0.0;
}

// True when p lies inside or on triangle a, b, c (counter-clockwise).
bool InTriangle(Point a, Point b, Point c, Point p) {
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

}  // namespace

std::vector<Triangle> TriangulatePolygon(const Polygon& polygon) {
    std::vector<Triangle> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3 || !IsFinite(polygon)) return out;
    std::vector<int> ring(n);
    std::iota(ring.begin(), ring.end(), 0);
    if (GetSignedArea(polygon) < 0.0) std::reverse(ring.begin(), ring.end());
    out.reserve(n - 2);

    auto at = [&](int k) { return polygon[ring[k]]; };
    while (ring.size() > 3) {
        const int m = static_cast<int>(ring.size());
        int ear = -1;
        int flat = -1;
        for (int k = 0; k < m && ear < 0; ++k) {
            const Point a = at((k + m - 1) % m), b = at(k), c = at((k + 1) % m);
            const int side = a == b || b == c ? 0 : TurnSide(a, b, c);
            if (side == 0) {
                if (flat < 0) flat = k;
                continue;
            }
            if (side < 0) continue;  // reflex
            bool blocked = false;
            for (int j = 0; j < m && !blocked; ++j) {
                const Point q = at(j);
                if (j == k || j == (k + 1) % m || j == (k + m - 1) % m || q == a || q == b || q == c)
                    continue;
                blocked = InTriangle(a, b, c, q);
            }
            if (!blocked) ear = k;
        }
        if (ear < 0 && flat >= 0) {
            ring.erase(ring.begin() + flat);  // a straight or repeated vertex adds no area
            continue;
        }
        if (ear < 0) {
            // Not simple after all (touching or crossing edges): cut the sharpest left turn so the
            // loop still ends.
            double best = -1.0;
            for (int k = 0; k < m; ++k) {
                const double turn = RelativeTurn(at((k + m - 1) % m), at(k), at((k + 1) % m));
                if (turn > best) {
                    best = turn;
                    ear = k;
                }
            }
            if (ear < 0) break;
        }
        out.push_back({ring[(ear + m - 1) % m], ring[ear], ring[(ear + 1) % m]});
        ring.erase(ring.begin() + ear);
    }
    if (ring.size() == 3 && Cross(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0.0)
        out.push_back({ring[0], ring[1], ring[2]});
    return out;
}

bool IsUsableFixture(const Polygon& polygon, const ConvexDecompositionDef& def) {
    const std::size_t n = polygon.size();
    if (n < 3 || n > static_cast<std::size_t>(std::max(def.maxVertices, 3)) || !IsFinite(polygon))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (IsShorterThan(polygon[i], polygon[(i + 1) % n], def.minEdge)) return false;
    return IsConvexRing(polygon) && GetSignedArea(polygon) >= def.minArea;
}

std::vector<Polygon> DecomposeConvex(const Polygon& polygon, const ConvexDecompositionDef& def) {
    std::vector<Polygon> result;
    if (!IsFinite(polygon)) return result;
    Polygon ring = SimplifyPolygon(polygon, def.minEdge);
    if (ring.size() < 3) return result;
    MakeCounterClockwise(ring);
    const int maxVertices = std::max(def.maxVertices, 3);

    // Pieces as index cycles into `ring`, starting from the triangles: piece i holds sizes[i]
    // indices from slots[i * cap], none once merged into another.
    const std::vector<Triangle> triangles = TriangulatePolygon(ring);
    const std::size_t cap = static_cast<std::size_t>(maxVertices);
    const int count = static_cast<int>(triangles.size());
    std::vector<int> slots(triangles.size() * cap);
    std::vector<std::size_t> sizes(triangles.size(), 3);
    for (int i = 0; i < count; ++i) {
        int* p = &slots[static_cast<std::size_t>(i) * cap];
        p[0] = triangles[static_cast<std::size_t>(i)].a;
        p[1] = triangles[static_cast<std::size_t>(i)].b;
        p[2] = triangles[static_cast<std::size_t>(i)].c;
    }
    // Directed edge (from, to) -> the piece holding it, -1 for none; vertices index `ring`.
    const std::size_t n = ring.size();
    std::vector<int> owner(n * n, -1);
    auto edge = [&](int from, int to) -> int& {
        return owner[static_cast<std::size_t>(from) * n + static_cast<std::size_t>(to)];
    };
    for (int i = 0; i < count; ++i) {
        const int* p = &slots[static_cast<std::size_t>(i) * cap];
        for (std::size_t k = 0; k < 3; ++k) edge(p[k], p[(k + 1) % 3]) = i;
    }

    // Remove diagonals while the union across them stays convex and small enough.
    std::vector<Point> merged;
    std::vector<int> cycle;
    merged.reserve(cap);
    cycle.reserve(cap);
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < count; ++i) {
            int* p = &slots[static_cast<std::size_t>(i) * cap];
            std::size_t& pSize = sizes[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < pSize; ++k) {
                const int u = p[k];
                const int v = p[(k + 1) % pSize];
                const int other = edge(v, u);
                if (other < 0 || other == i) continue;
                const int* q = &slots[static_cast<std::size_t>(other) * cap];
                std::size_t& qSize = sizes[static_cast<std::size_t>(other)];
                if (pSize + qSize - 2 > cap) continue;
                // v .. u along p, then q's vertices strictly between u and v.
                cycle.clear();
                for (std::size_t s = 0; s < pSize; ++s) cycle.push_back(p[(k + 1 + s) % pSize]);
                const std::size_t qu = static_cast<std::size_t>(std::find(q, q + qSize, u) - q);
                for (std::size_t s = 1; s + 1 < qSize; ++s) cycle.push_back(q[(qu + s) % qSize]);
                merged.clear();
                for (const int c : cycle) merged.push_back(ring[c]);
                if (!IsConvexRing(merged)) continue;
                edge(u, v) = -1;
                edge(v, u) = -1;
                qSize = 0;
                std::copy(cycle.begin(), cycle.end(), p);
                pSize = cycle.size();
                for (std::size_t s = 0; s < pSize; ++s) edge(p[s], p[(s + 1) % pSize]) = i;
                changed = true;
                k = static_cast<std::size_t>(-1);  // walk the grown piece again
            }
        }
    }

    for (int i = 0; i < count; ++i) {
        const std::size_t size = sizes[static_cast<std::size_t>(i)];
        if (size == 0) continue;
        const int* p = &slots[static_cast<std::size_t>(i) * cap];
        Polygon piece;
        piece.reserve(size);
        for (std::size_t s = 0; s < size; ++s) piece.push_back(ring[p[s]]);
        SimplifyInPlace(piece, def.minEdge);
        if (IsUsableFixture(piece, def)) result.push_back(std::move(piece));
    }
    return result;
}

}  // namespace zv

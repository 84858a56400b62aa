/*
 * Intersects polygons by scaling them to the integer grid that Clipper works on, clipping there
 * and dividing the result by the same scale. Each subject is clipped separately against one shared
 * clip polygon, and the pieces are collected in subject order. Input that cannot be used adds no
 * pieces and raises no error.
 */
#include "platform/geometry/clipping.hpp"

#include <polyclipping/clipper.hpp>

#include <cmath>

#include "platform/geometry/polygon.hpp"

namespace zv {

namespace {

// Clipper 6.4 accepts coordinates up to 2^62 - 1 ("hiRange"); stay well inside.
constexpr double kMaxScaled = 4.0e18;

// Rounds to the grid: at scale 1000, 1.2346 becomes 1235 and returns as 1.235. On false the path
// may be partly filled and must not be used.
bool ToPath(const Polygon& polygon, double scale, ClipperLib::Path& path) {
    path.clear();
    path.reserve(polygon.size());
    for (const Point& p : polygon) {
        const double x = std::round(p.x * scale);
        const double y = std::round(p.y * scale);
        // Checked before the cast, because converting a NaN or an out-of-range double to an
        // integer is undefined behaviour.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxScaled || std::abs(y) > kMaxScaled)
            return false;
        path.push_back({static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y)});
    }
    return true;
}

}  // namespace

std::vector<Polygon> IntersectEach(const std::vector<Polygon>& subjects, const Polygon& clip, double scale) {
    std::vector<Polygon> out;
    // Written as a negated comparison so that a NaN scale is rejected too.
    if (clip.size() < 3 || !(scale > 0.0) || !std::isfinite(scale)) return out;
    ClipperLib::Path clipPath;
    if (!ToPath(clip, scale, clipPath)) return out;

    ClipperLib::Clipper clipper;
    ClipperLib::Path subjectPath;
    ClipperLib::Paths solution;
    for (const Polygon& subject : subjects) {
        if (subject.size() < 3 || !ToPath(subject, scale, subjectPath)) continue;
        // The clipper is reused and accumulates paths, so without this earlier subjects would take
        // part again.
        clipper.Clear();
        solution.clear();
        try {
            clipper.AddPath(subjectPath, ClipperLib::ptSubject, true);
            clipper.AddPath(clipPath, ClipperLib::ptClip, true);
            clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd,
                            ClipperLib::pftEvenOdd);
        } catch (const ClipperLib::clipperException&) {
            continue;  // coordinates beyond the clipper's range
        }
        for (const ClipperLib::Path& path : solution) {
            Polygon polygon;
            polygon.reserve(path.size());
            for (const ClipperLib::IntPoint& q : path)
                polygon.push_back({static_cast<double>(q.X) / scale, static_cast<double>(q.Y) / scale});
            // Pieces without area are dropped before the winding is made uniform.
            if (GetArea(polygon) <= 0.0) continue;
            MakeCounterClockwise(polygon);
            out.push_back(std::move(polygon));
        }
    }
    return out;
}

std::vector<Polygon> IntersectPolygons(const Polygon& subject, const Polygon& clip, double scale) {
    return IntersectEach({subject}, clip, scale);
}

}  // namespace zv

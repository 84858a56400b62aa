/*
 * Turns one piece into a pivot, an outline around that pivot and a flat index list, working from a
 * counter-clockwise view of the piece throughout.
 */
#include "platform/geometry/fragment_shape.hpp"

#include <cmath>

#include "platform/geometry/decomposition.hpp"
#include "platform/geometry/polygon.hpp"

namespace zv {

bool BuildFragmentOutline(const Polygon& piece, FragmentShape& shape, Polygon& scratch) {
    const double signedArea = GetSignedArea(piece);
    // Written as a negated comparison so that a NaN area is rejected too.
    if (!(std::abs(signedArea) > 0.0) || !IsFinite(piece)) return false;
    // The clipper's pieces already run counter-clockwise: only the others need a reversed copy.
    const Polygon* ccw = &piece;
    if (signedArea < 0.0) {
        scratch.assign(piece.rbegin(), piece.rend());
        ccw = &scratch;
    }
    shape.pivot = GetCentroid(*ccw);
    const Point offset{-shape.pivot.x, -shape.pivot.y};
    shape.outline.clear();
    for (const Point& p : *ccw) shape.outline.push_back({p.x + offset.x, p.y + offset.y});
    // The indices also fit `shape.outline`, which holds the same vertices in the same order, only
    // shifted.
    const std::vector<Triangle> triangles = TriangulatePolygon(*ccw);
    shape.triangles.clear();
    shape.triangles.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles) shape.triangles.insert(shape.triangles.end(), {t.a, t.b, t.c});
    return true;
}

}  // namespace zv

/*
 * Breaks an outline by collecting its vertices and random points as sites, turning those into
 * Delaunay triangles or Voronoi cells, and intersecting the cells with the outline. A whole break
 * is one such pass, whose pieces are then fed back through the same pass as outlines of their own.
 * One generator runs by reference through all passes, so the result depends on the order in which
 * pieces and points draw from it.
 */
#include "platform/geometry/fracture.hpp"

#include <algorithm>
#include <cmath>

#include "platform/geometry/clipping.hpp"
#include "platform/geometry/delaunay.hpp"
#include "platform/geometry/polygon.hpp"
#include "platform/geometry/voronoi.hpp"

namespace zv {

namespace {

// Uniform in [0, 1) from the raw 32-bit output, so a seed gives the same points everywhere
// (the standard distributions may differ between libraries).
double NextUnit(std::mt19937& rng) {
    // The factor is 1 / 2^32: the largest output, 4294967295, stays just below 1, and a double
    // holds every 32-bit value exactly.
    return static_cast<double>(rng()) * (1.0 / 4294967296.0);
}

bool IsUsableArea(const Rect& r) {
    return !r.IsEmpty() && std::isfinite(r.minX) && std::isfinite(r.minY) && std::isfinite(r.maxX) &&
           std::isfinite(r.maxY);
}

// Cells that can overlap the outline at all; the rest need no clipping.
std::vector<Polygon> NearOutline(std::vector<Polygon> cells, const Rect& outlineBounds) {
    // The comparisons are strict, so a cell that merely touches the bounds is kept and left to the
    // clipper.
    std::erase_if(cells, [&](const Polygon& cell) {
        if (cell.size() < 3) return true;
        const Rect b = GetBounds(cell);
        return b.maxX < outlineBounds.minX || b.minX > outlineBounds.maxX || b.maxY < outlineBounds.minY ||
               b.minY > outlineBounds.maxY;
    });
    return cells;
}

}  // namespace

std::vector<Point> DrawPointsInRect(const Rect& area, int count, std::mt19937& rng) {
    std::vector<Point> points;
    // Clamped before the reserve; a count of zero or less returns without advancing the generator.
    count = std::min(count, kMaxExtraPoints);
    if (count <= 0) return points;
    const double w = std::max(area.Width(), 0.0);
    const double h = std::max(area.Height(), 0.0);
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each point takes two outputs, x before y; swapping them would change the points of every
        // seed. With minX 2 and width 4, an output of 2^31 gives 0.5 and so x = 4.
        const double x = area.minX + NextUnit(rng) * w;
        const double y = area.minY + NextUnit(rng) * h;
        points.push_back({x, y});
    }
    return points;
}

std::vector<Polygon> FracturePolygon(const Polygon& outline, const Rect& area, FracturePattern pattern,
                                     int extraPoints, std::mt19937& rng) {
    if (outline.size() < 3 || !IsFinite(outline) || GetArea(outline) <= 0.0) return {};
    if (pattern != FracturePattern::Triangle && pattern != FracturePattern::Voronoi) return {};
    const Rect outlineBounds = GetBounds(outline);
    const Rect pointArea = IsUsableArea(area) ? area : outlineBounds;

    // With every outline vertex a site, the sites' convex hull contains the outline, so the
    // Delaunay triangles leave no part of it uncovered.
    std::vector<Point> sites(outline.begin(), outline.end());
    const std::vector<Point> extra = DrawPointsInRect(pointArea, extraPoints, rng);
    sites.insert(sites.end(), extra.begin(), extra.end());

    std::vector<Polygon> cells;
    if (pattern == FracturePattern::Triangle) {
        // Without an inner site, a triangle with no extra points would come back whole, and
        // further passes would change nothing.
        if (outline.size() == 3) sites.push_back(GetVertexMean(outline));
        cells = GetTrianglePolygons(sites, TriangulateDelaunay(sites));
    } else {
        // The cells must cover the whole outline even where it reaches past the sprite's bounds.
        cells = ComputeVoronoiCells(sites, GetUnion(pointArea, outlineBounds));
    }
    return IntersectEach(NearOutline(std::move(cells), outlineBounds), outline);
}

std::vector<Polygon> SubShatterPieces(std::vector<Polygon> pieces, FracturePattern pattern, int extraPoints,
                                      int steps, std::mt19937& rng) {
    // The limit is tested only between passes, so the result can exceed it: 4095 triangles split
    // in three give 12285 pieces.
    for (int step = 0; step < steps && pieces.size() < kMaxSubShatterPieces; ++step) {
        std::vector<Polygon> next;
        next.reserve(pieces.size() * 3);
        for (Polygon& piece : pieces) {
            std::vector<Polygon> parts = FracturePolygon(piece, GetBounds(piece), pattern, extraPoints, rng);
            if (parts.empty()) {
                next.push_back(std::move(piece));  // too small to cut at the clipper's precision
                continue;
            }
            for (Polygon& part : parts) next.push_back(std::move(part));
        }
        pieces = std::move(next);
    }
    return pieces;
}

std::vector<Polygon> ShatterPolygon(const Polygon& outline, const Rect& area, const FractureDef& def,
                                    std::mt19937& rng) {
    std::vector<Polygon> pieces = FracturePolygon(outline, area, def.pattern, def.extraPoints, rng);
    // The generator continues from where the first pass left it, so the later passes draw fresh
    // points.
    return SubShatterPieces(std::move(pieces), def.pattern, def.extraPoints, def.subShatterSteps, rng);
}

std::vector<Polygon> ShatterPolygon(const Polygon& outline, const Rect& area, const FractureDef& def,
                                    std::uint32_t seed) {
    std::mt19937 rng(seed);
    return ShatterPolygon(outline, area, def, rng);
}

}  // namespace zv

#pragma once
// Triangulation of simple polygons and their decomposition into convex pieces that a physics
// engine accepts as polygon fixtures.

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// Limits a convex piece must meet to become a fixture. Defaults suit Box2D 2.4 in metres.
struct ConvexDecompositionDef {
    /// Most vertices per piece (Box2D's b2_maxPolygonVertices).
    int maxVertices = 8;
    /// Shortest edge kept, in length units; closer vertices are welded (Box2D's b2_linearSlop).
    double minEdge = 0.005;
    /// Smallest piece area kept, in length units squared.
    double minArea = 0.005 * 0.005;
};

/// Ear-clipping triangulation of a simple polygon of either orientation, as counter-clockwise
/// index triples into `polygon`. Straight and repeated vertices are skipped; triangles without area
/// are left out. Fewer than three vertices give nothing.
std::vector<Triangle> TriangulatePolygon(const Polygon& polygon);

/// Convex, counter-clockwise pieces of a simple polygon, each with at most `def.maxVertices`
/// vertices: the ear-clipping triangles merged across diagonals while the union stays convex.
/// Vertices within `def.minEdge` of the one before or of the line through their neighbours are
/// dropped first, and pieces that fail `IsUsableFixture` are left out, so the pieces' areas sum to
/// the polygon's less those slivers. An empty result means the polygon is too small for a fixture.
std::vector<Polygon> DecomposeConvex(const Polygon& polygon, const ConvexDecompositionDef& def = {});

/// True for a convex counter-clockwise polygon with 3 to `def.maxVertices` vertices, no edge
/// shorter than `def.minEdge` and an area of at least `def.minArea`.
bool IsUsableFixture(const Polygon& polygon, const ConvexDecompositionDef& def = {});

}  // namespace zv

#include "platform/geometry/fragment_shape.hpp"

#include <algorithm>

#include "platform/geometry/decomposition.hpp"
#include "platform/geometry/polygon.hpp"

namespace zv {

bool BuildFragmentOutline(const Polygon& piece, FragmentShape& shape, Polygon& scratch) {
    if (!(GetArea(piece) > 0.0) || !IsFinite(piece)) return false;
    // The clipper's pieces already run counter-clockwise: only the others need a reversed copy.
    const Polygon* ccw = &piece;
    if (GetSignedArea(piece) < 0.0) {
        scratch.assign(piece.rbegin(), piece.rend());
        ccw = &scratch;
    }
    shape.pivot = GetCentroid(*ccw);
    const Point offset{-shape.pivot.x, -shape.pivot.y};
    shape.outline.clear();
    for (const Point& p : *ccw) shape.outline.push_back({p.x + offset.x, p.y + offset.y});
    const std::vector<Triangle> triangles = TriangulatePolygon(*ccw);
    shape.mesh.vertices.clear();
    shape.mesh.uvs.clear();
    shape.mesh.indices.clear();
    shape.mesh.indices.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles) shape.mesh.indices.insert(shape.mesh.indices.end(), {t.a, t.b, t.c});
    return true;
}

std::vector<FragmentShape> BuildFragmentShapes(const std::vector<Polygon>& pieces, const Rect& spriteBounds) {
    std::vector<FragmentShape> shapes;
    shapes.reserve(pieces.size());
    Polygon scratch;
    for (const Polygon& piece : pieces) {
        FragmentShape shape;
        if (!BuildFragmentOutline(piece, shape, scratch)) continue;
        // BuildPieceMesh(ccw, spriteBounds, pivot), without moving the same points twice.
        shape.mesh.vertices = shape.outline;
        shape.mesh.uvs = MapTextureCoords(piece, spriteBounds);
        if (GetSignedArea(piece) < 0.0) std::reverse(shape.mesh.uvs.begin(), shape.mesh.uvs.end());
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace zv

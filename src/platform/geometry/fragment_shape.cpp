#include "platform/geometry/fragment_shape.hpp"

#include "platform/geometry/decomposition.hpp"
#include "platform/geometry/polygon.hpp"

namespace zv {

std::vector<FragmentShape> BuildFragmentShapes(const std::vector<Polygon>& pieces, const Rect& spriteBounds) {
    std::vector<FragmentShape> shapes;
    shapes.reserve(pieces.size());
    for (const Polygon& piece : pieces) {
        if (!(GetArea(piece) > 0.0) || !IsFinite(piece)) continue;
        Polygon ccw = piece;
        MakeCounterClockwise(ccw);
        FragmentShape shape;
        shape.pivot = GetCentroid(ccw);
        shape.outline = TranslatePolygon(ccw, {-shape.pivot.x, -shape.pivot.y});
        // BuildPieceMesh(ccw, spriteBounds, pivot), without moving the same points twice.
        shape.mesh.vertices = shape.outline;
        shape.mesh.uvs = MapTextureCoords(ccw, spriteBounds);
        const std::vector<Triangle> triangles = TriangulatePolygon(ccw);
        shape.mesh.indices.reserve(triangles.size() * 3);
        for (const Triangle& t : triangles)
            shape.mesh.indices.insert(shape.mesh.indices.end(), {t.a, t.b, t.c});
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace zv

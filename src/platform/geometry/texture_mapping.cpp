/*
 * Turns a polygon cut from a sprite into a textured mesh. Positions are shifted by the pivot,
 * while texture coordinates and triangles come from the unshifted piece; all three keep the
 * piece's vertex order, so one index serves both arrays.
 */
#include "platform/geometry/texture_mapping.hpp"

#include "platform/geometry/decomposition.hpp"
#include "platform/geometry/polygon.hpp"

namespace zv {

std::vector<Point> MapTextureCoords(const std::vector<Point>& points, const Rect& spriteBounds) {
    std::vector<Point> uvs;
    uvs.reserve(points.size());
    const double w = spriteBounds.Width();
    const double h = spriteBounds.Height();
    for (const Point& p : points) {
        const double u = w > 0.0 ? (p.x - spriteBounds.minX) / w : 0.0;
        // Measured down from maxY because v grows downwards: with minY 0 and maxY 4, y = 3 gives v
        // = 0.25.
        const double v = h > 0.0 ? (spriteBounds.maxY - p.y) / h : 0.0;
        uvs.push_back({u, v});
    }
    return uvs;
}

TexturedMesh BuildPieceMesh(const Polygon& piece, const Rect& spriteBounds, Point pivot) {
    TexturedMesh mesh;
    mesh.vertices = TranslatePolygon(piece, {-pivot.x, -pivot.y});
    mesh.uvs = MapTextureCoords(piece, spriteBounds);
    for (const Triangle& t : TriangulatePolygon(piece))
        mesh.indices.insert(mesh.indices.end(), {t.a, t.b, t.c});
    return mesh;
}

}  // namespace zv

#include "platform/geometry/fragment_shape.hpp"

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
        shape.mesh = BuildPieceMesh(ccw, spriteBounds, shape.pivot);
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace zv

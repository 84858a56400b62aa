#pragma once
// Outlines shared by the geometry tests and the fracture benchmark.

#include "platform/geometry/geometry_types.hpp"

namespace zv::samples {

/// Unit square, counter-clockwise.
inline Polygon UnitSquare() {
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

/// An L of area 3: a 2 x 2 square without its top-right unit square.
inline Polygon LShape() {
    return {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
}

/// A bottle about 1 x 2.6 local units around the origin, concave at the neck and the lip,
/// clockwise as sprite outlines often are. Area 2.1075.
inline Polygon BottleOutline() {
    return {{-0.5, -1.2}, {-0.5, 0.3}, {-0.35, 0.6}, {-0.15, 0.8}, {-0.15, 1.2}, {-0.2, 1.25},
            {-0.2, 1.3},  {0.2, 1.3},  {0.2, 1.25},  {0.15, 1.2},  {0.15, 0.8},  {0.35, 0.6},
            {0.5, 0.3},   {0.5, -1.2}, {0.45, -1.3}, {-0.45, -1.3}};
}

/// The bottle sprite's picture bounds.
inline Rect BottleSpriteBounds() {
    return {-0.5, -1.3, 0.5, 1.3};
}

}  // namespace zv::samples

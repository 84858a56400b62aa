#pragma once
// Plain value types shared by the fracture geometry. Units are whatever the caller works in
// (local sprite units for fracture, metres for physics fixtures).

#include <vector>

namespace zv {

/// A point or vector in the plane.
struct Point {
    double x = 0.0;  ///< horizontal coordinate
    double y = 0.0;  ///< vertical coordinate, upwards

    friend bool operator==(const Point&, const Point&) = default;
};

/// A closed polygon: the last vertex joins the first; no vertex is repeated at the end.
using Polygon = std::vector<Point>;

/// An axis-aligned rectangle; empty when max is below min on either axis.
struct Rect {
    double minX = 0.0;  ///< left edge
    double minY = 0.0;  ///< bottom edge
    double maxX = 0.0;  ///< right edge
    double maxY = 0.0;  ///< top edge

    double Width() const { return maxX - minX; }                    ///< extent along x
    double Height() const { return maxY - minY; }                   ///< extent along y
    bool IsEmpty() const { return !(maxX > minX && maxY > minY); }  ///< true without positive area

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A triangle as three indices into a point list, counter-clockwise.
struct Triangle {
    int a = 0;  ///< first corner
    int b = 0;  ///< second corner
    int c = 0;  ///< third corner

    friend bool operator==(const Triangle&, const Triangle&) = default;
};

}  // namespace zv

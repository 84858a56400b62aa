#pragma once
// Polygon utilities: area, orientation, containment, centroid, bounds and simplification.

#include "platform/geometry/geometry_types.hpp"

namespace zv {

//------------------------------------------------------------------ measures
/// Signed area: positive when the vertices run counter-clockwise, 0 below 3 vertices.
double GetSignedArea(const Polygon& polygon);
/// Absolute area of a simple polygon.
double GetArea(const Polygon& polygon);
/// Area-weighted centre; the mean of the vertices when the area is zero; (0, 0) when empty.
Point GetCentroid(const Polygon& polygon);
/// Mean of the vertices; (0, 0) when empty.
Point GetVertexMean(const std::vector<Point>& points);
/// Smallest rectangle holding every point; an empty Rect for no points.
Rect GetBounds(const std::vector<Point>& points);
/// Smallest rectangle holding both; an empty input rectangle is ignored.
Rect GetUnion(const Rect& a, const Rect& b);

//------------------------------------------------------------------ orientation
/// True when the signed area is positive.
bool IsCounterClockwise(const Polygon& polygon);
/// Reverses the vertex order when the polygon runs clockwise.
void MakeCounterClockwise(Polygon& polygon);
/// True when every turn goes left (counter-clockwise) or straight, within the tolerance on the turn.
bool IsConvex(const Polygon& polygon, double tolerance = 1e-12);

//------------------------------------------------------------------ queries
/// Even-odd containment; a point exactly on an edge may go either way.
bool IsPointInPolygon(const Polygon& polygon, Point p);
/// True when every coordinate is a finite number.
bool IsFinite(const std::vector<Point>& points);
/// Cross product of (b - a) and (c - a): positive when a, b, c turn left.
double Cross(Point a, Point b, Point c);
/// Exactly `std::hypot(b.x - a.x, b.y - a.y) < limit`, with the root taken only where the squared
/// length is too close to `limit` squared to tell.
bool IsShorterThan(Point a, Point b, double limit);

//------------------------------------------------------------------ editing
/// Drops vertices closer than `minDistance` to the kept one before them (the ring wraps) and
/// vertices lying within `minDistance` of the line through their neighbours. May leave < 3 vertices.
Polygon SimplifyPolygon(const Polygon& polygon, double minDistance);
/// SimplifyPolygon in place; a ring for which IsSimplified holds is left as it is, without a copy.
void SimplifyInPlace(Polygon& ring, double minDistance);
/// True when SimplifyPolygon(`ring`, `minDistance`) would drop nothing.
bool IsSimplified(const Polygon& ring, double minDistance);
/// The rectangle's corners, counter-clockwise from the bottom-left one (a box collider's outline).
Polygon MakeRectPolygon(const Rect& rect);

}  // namespace zv

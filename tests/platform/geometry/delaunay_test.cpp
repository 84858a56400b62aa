/*
 * Tests TriangulateDelaunay by the properties that define its result, not by a fixed list of
 * triangles, because points on a common circle allow several valid answers. ExpectDelaunay holds
 * these checks and is given the hull's area by each test. Triangles refer to points by index into
 * the input, so the input list has to stay unchanged for the checks.
 */
#include "platform/geometry/delaunay.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "platform/geometry/polygon.hpp"

namespace zv {
namespace {

// Positive when d lies inside the circle through a, b and c, zero on it and negative outside,
// provided a, b, c run counter-clockwise; clockwise order flips the sign. For (0,0), (1,0), (0,1)
// the point (0.5,0.5) gives 0.5 and (1,1) gives 0.
double InCircle(Point a, Point b, Point c, Point d) {
    const double adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x,
                 cdy = c.y - d.y;
    return (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
           (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
           (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
}

// Every triangle is counter-clockwise with area, no point lies strictly inside any circumcircle,
// and the triangles' areas add up to the hull's (so they neither overlap nor leave gaps).
void ExpectDelaunay(const std::vector<Point>& points, const std::vector<Triangle>& triangles,
                    double hullArea) {
    double sum = 0.0;
    for (const Triangle& t : triangles) {
        const Point a = points[t.a], b = points[t.b], c = points[t.c];
        const double area = 0.5 * Cross(a, b, c);
        // Stops here on a clockwise or flat triangle, since the sign of InCircle() below would
        // mean nothing for it.
        ASSERT_GT(area, 0.0) << t.a << " " << t.b << " " << t.c;
        sum += area;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (static_cast<int>(i) == t.a || static_cast<int>(i) == t.b || static_cast<int>(i) == t.c)
                continue;
            // The small tolerance accepts points on the circle itself, such as the fourth corner
            // of a grid cell.
            EXPECT_LE(InCircle(a, b, c, points[i]), 1e-9)
                << "point " << i << " inside circle of " << t.a << " " << t.b << " " << t.c;
        }
    }
    EXPECT_NEAR(sum, hullArea, 1e-9);
}

TEST(Delaunay, SquareWithInteriorPoints) {
    const std::vector<Point> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.3, 0.4}, {0.7, 0.6}, {0.5, 0.2}};
    const std::vector<Triangle> triangles = TriangulateDelaunay(points);
    // Seven points with four on the hull: 14 - 4 - 2 = 8 triangles.
    EXPECT_EQ(triangles.size(), 2 * points.size() - 4 - 2);  // 2n - 2 - hull vertices
    ExpectDelaunay(points, triangles, 1.0);
}

TEST(Delaunay, CoversHullWithPointsOnItsEdges) {
    // Points on the hull's edges give nearly flat hull triangles with huge circumcircles: a method
    // built on a finite super-triangle tends to lose exactly these.
    std::vector<Point> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 1; i < 10; ++i) {
        points.push_back({i / 10.0, 0.0});
        points.push_back({1.0, i / 10.0});
        points.push_back({i / 10.0, 1.0 - 1e-7 * i});  // just inside the top edge
    }
    points.push_back({0.5, 0.5});
    // Losing the flat triangles along the top edge would cost 0.1 * (1 + ... + 9) * 1e-7 = 4.5e-7
    // of area, well above the 1e-9 allowed.
    ExpectDelaunay(points, TriangulateDelaunay(points), 1.0);
}

TEST(Delaunay, CoCircularGridAndRandomCloud) {
    std::vector<Point> grid;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) grid.push_back({static_cast<double>(x), static_cast<double>(y)});
    const std::vector<Triangle> gridTriangles = TriangulateDelaunay(grid);
    // 4 * 4 cells with two triangles each, whichever diagonal is chosen.
    EXPECT_EQ(gridTriangles.size(), 32u);
    ExpectDelaunay(grid, gridTriangles, 16.0);

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // The four corners fix the hull to the unit square, so its area is 1 whatever points are
    // drawn.
    std::vector<Point> cloud{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 300; ++i) cloud.push_back({u(rng), u(rng)});
    ExpectDelaunay(cloud, TriangulateDelaunay(cloud), 1.0);
}

TEST(Delaunay, DegenerateInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Repeats and points that are not a number are left out: either way three usable points remain
    // and give one triangle. In "collinear plus one" each of the three base segments forms a
    // triangle with the top point.
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::size_t triangles;
    } cases[] = {
        {"none", {}, 0},
        {"one", {{1, 1}}, 0},
        {"two", {{0, 0}, {1, 1}}, 0},
        {"three collinear", {{0, 0}, {1, 1}, {2, 2}}, 0},
        {"many collinear", {{0, 0}, {3, 0}, {1, 0}, {2, 0}, {5, 0}, {4, 0}}, 0},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 0},
        {"triangle with repeats", {{0, 0}, {1, 0}, {0, 0}, {0, 1}, {1, 0}}, 1},
        {"collinear plus one", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5, 1}}, 3},
        {"not a number", {{0, 0}, {nan, 0}, {1, 0}, {0, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Triangle> triangles = TriangulateDelaunay(c.points);
        EXPECT_EQ(triangles.size(), c.triangles);
        for (const Triangle& t : triangles)
            EXPECT_GT(Cross(c.points[t.a], c.points[t.b], c.points[t.c]), 0.0);
    }
}

TEST(Delaunay, RepeatedPointsUseTheirFirstIndex) {
    // Points 4 and 5 repeat 2 and 0, so their indices must not appear, while each distinct point
    // must be used.
    const std::vector<Point> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 1}, {0, 0}, {0.5, 0.5}};
    std::set<int> used;
    for (const Triangle& t : TriangulateDelaunay(points)) used.insert({t.a, t.b, t.c});
    EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3, 6}));
}

}  // namespace
}  // namespace zv

/*
 * Exercises the polygon helpers on small shapes whose answers can be worked out by hand. Several
 * tests run a table of cases through one loop and name the row with SCOPED_TRACE, so a failure
 * points at its shape. Counter-clockwise means positive signed area here, and convexity holds only
 * for that orientation, so the order of a sample's vertices matters.
 */
#include "platform/geometry/polygon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sample_outlines.hpp"

namespace zv {
namespace {

// signedArea carries two expectations: its value and, by its sign, the orientation. A shape of
// zero area must therefore report that it is not counter-clockwise.
struct MeasureCase {
    const char* name;
    Polygon polygon;
    double signedArea;
    Point centroid;
};

// The L is three unit squares centred at (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5), so its centroid is
// 2.5 / 3 = 5/6 on both axes. For the square at 1e6, the tolerance of 1e-9 is only about eight
// steps between neighbouring doubles.
TEST(PolygonMeasures, AreaOrientationAndCentroid) {
    const MeasureCase cases[] = {
        {"ccw square", samples::UnitSquare(), 1.0, {0.5, 0.5}},
        {"cw square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1.0, {0.5, 0.5}},
        {"L shape", samples::LShape(), 3.0, {5.0 / 6.0, 5.0 / 6.0}},
        {"far from origin",
         {{1e6, 1e6}, {1e6 + 1, 1e6}, {1e6 + 1, 1e6 + 1}, {1e6, 1e6 + 1}},
         1.0,
         {1e6 + 0.5, 1e6 + 0.5}},
        // No area: the centre falls back to the vertex mean instead of dividing by zero.
        {"flat", {{0, 0}, {1, 0}, {2, 0}}, 0.0, {1.0, 0.0}},
        {"two points", {{0, 0}, {2, 2}}, 0.0, {1.0, 1.0}},
        {"empty", {}, 0.0, {0.0, 0.0}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GetSignedArea(c.polygon), c.signedArea, 1e-9);
        EXPECT_EQ(IsCounterClockwise(c.polygon), c.signedArea > 0.0);
        const Point centre = GetCentroid(c.polygon);
        EXPECT_NEAR(centre.x, c.centroid.x, 1e-9);
        EXPECT_NEAR(centre.y, c.centroid.y, 1e-9);
    }
}

TEST(PolygonOrientation, MakeCounterClockwiseReversesOnlyClockwise) {
    Polygon bottle = samples::BottleOutline();
    ASSERT_LT(GetSignedArea(bottle), 0.0);
    MakeCounterClockwise(bottle);
    EXPECT_NEAR(GetSignedArea(bottle), 2.1075, 1e-9);
    // A polygon that already runs counter-clockwise must keep its vertices and its starting point
    // exactly, hence a comparison with a copy and not by area.
    const Polygon before = bottle;
    MakeCounterClockwise(bottle);
    EXPECT_EQ(bottle, before);
}

TEST(PolygonOrientation, ConvexityOfSamples) {
    EXPECT_TRUE(IsConvex(samples::UnitSquare()));
    EXPECT_FALSE(IsConvex(samples::LShape()));
    EXPECT_FALSE(IsConvex({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));   // convex but clockwise
    EXPECT_TRUE(IsConvex({{0, 0}, {0.5, 0}, {1, 0}, {1, 1}}));  // a straight vertex is allowed
}

TEST(PolygonQueries, PointInConcavePolygon) {
    const Polygon l = samples::LShape();
    struct Case {
        Point p;
        bool inside;
    } cases[] = {
        {{0.5, 0.5}, true},   {{1.5, 0.5}, true},  {{0.5, 1.5}, true},
        {{1.5, 1.5}, false},  // the missing corner
        {{-0.1, 0.5}, false}, {{2.5, 0.5}, false}, {{0.5, 2.5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPointInPolygon(l, c.p), c.inside) << c.p.x << "," << c.p.y;
}

// With a limit of 0.001 the near duplicate goes, being about 0.00014 from its neighbour. The spike
// loses its tip and one of the two (1, 1) vertices, so six become four.
TEST(PolygonEditing, SimplifyDropsNearDuplicatesAndStraightVertices) {
    struct Case {
        const char* name;
        Polygon in;
        std::size_t expectedSize;
    } cases[] = {
        {"clean square", samples::UnitSquare(), 4},
        {"repeated closing vertex", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 4},
        {"near duplicate", {{0, 0}, {1, 0}, {1.0001, 0.0001}, {1, 1}, {0, 1}}, 4},
        {"straight midpoints", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}}, 4},
        {"zero-width spike", {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 1}, {0, 1}}, 4},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Polygon out = SimplifyPolygon(c.in, 0.001);
        EXPECT_EQ(out.size(), c.expectedSize);
        // The check that edits nothing must agree with the edit: true exactly when no vertex would
        // be dropped.
        EXPECT_EQ(IsSimplified(c.in, 0.001), out.size() == c.in.size());
        if (c.expectedSize >= 3) {
            EXPECT_NEAR(GetArea(out), GetArea(c.in), 1e-3);
        }
        Polygon inPlace = c.in;
        SimplifyInPlace(inPlace, 0.001);
        EXPECT_EQ(inPlace, out);
    }
}

// The quick test answers as the square root would, right at the limit too: fractures and fixtures
// depend on which vertices it keeps.
TEST(PolygonMeasures, IsShorterThanAgreesWithTheLengthAtTheLimit) {
    const double limit = 0.005;
    std::vector<Point> ends;
    for (double length : {0.0, 1e-300, 0.004, limit, 0.006, 1e200})
        for (double angle : {0.0, 0.3, 0.785398, 1.2})
            ends.push_back({length * std::cos(angle), length * std::sin(angle)});
    for (double x = limit - 4e-18; x <= limit + 4e-18; x = std::nextafter(x, 1.0)) ends.push_back({x, 0.0});
    // 0.005 / sqrt(2) is about 0.003535533906, so these nearly diagonal points start just below
    // the limit and end above it.
    for (double y = 0.0035355339; y < 0.0035355340; y += 1e-12) ends.push_back({0.0035355339, y});
    const Point origin{0.25, -0.5};
    for (const Point& e : ends) {
        const Point b{origin.x + e.x, origin.y + e.y};
        SCOPED_TRACE(::testing::Message() << e.x << ", " << e.y);
        // The reference length is measured from b as stored, not from e, because adding the origin
        // rounds: near 0.25 doubles lie about 5.6e-17 apart.
        EXPECT_EQ(IsShorterThan(origin, b, limit), std::hypot(b.x - origin.x, b.y - origin.y) < limit);
    }
}

TEST(PolygonEditing, BoundsAndUnion) {
    const Rect b = GetBounds(samples::BottleOutline());
    EXPECT_EQ(b, samples::BottleSpriteBounds());
    EXPECT_TRUE(GetBounds({}).IsEmpty());
    EXPECT_EQ(GetUnion(Rect{}, b), b);  // an empty rectangle adds nothing, not the origin
    // Fields run minX, minY, maxX, maxY: the smaller minima are 0 and -1, the larger maxima 3 and
    // 1.
    EXPECT_EQ(GetUnion(Rect{0, 0, 1, 1}, Rect{2, -1, 3, 0.5}), (Rect{0, -1, 3, 1}));
}

}  // namespace
}  // namespace zv

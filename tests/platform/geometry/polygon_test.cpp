#include "platform/geometry/polygon.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "sample_outlines.hpp"

namespace zv {
namespace {

struct MeasureCase {
    const char* name;
    Polygon polygon;
    double signedArea;
    Point centroid;
};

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
        if (c.expectedSize >= 3) {
            EXPECT_NEAR(GetArea(out), GetArea(c.in), 1e-3);
        }
    }
}

TEST(PolygonEditing, BoundsAndUnion) {
    const Rect b = GetBounds(samples::BottleOutline());
    EXPECT_EQ(b, samples::BottleSpriteBounds());
    EXPECT_TRUE(GetBounds({}).IsEmpty());
    EXPECT_EQ(GetUnion(Rect{}, b), b);  // an empty rectangle adds nothing, not the origin
    EXPECT_EQ(GetUnion(Rect{0, 0, 1, 1}, Rect{2, -1, 3, 0.5}), (Rect{0, -1, 3, 1}));
}

}  // namespace
}  // namespace zv

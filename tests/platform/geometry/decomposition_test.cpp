#include "platform/geometry/decomposition.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/geometry/polygon.hpp"
#include "sample_outlines.hpp"

namespace zv {
namespace {

Polygon Reversed(Polygon p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// A comb: 4 teeth on a base; many reflex vertices.
Polygon Comb() {
    return {{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {5, 1}, {5, 3}, {4, 3},
            {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
}

// A circle of many vertices: no single convex piece of 8 vertices can hold it.
Polygon Circle(int n, double r) {
    Polygon p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n)});
    return p;
}

struct Shape {
    const char* name;
    Polygon polygon;
};

std::vector<Shape> Shapes() {
    return {{"L", samples::LShape()},
            {"bottle (clockwise)", samples::BottleOutline()},
            {"comb", Comb()},
            {"comb (clockwise)", Reversed(Comb())},
            {"circle of 40", Circle(40, 1.0)},
            {"square with straight vertices", {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}}}};
}

TEST(TriangulatePolygon, TrianglesTileSimplePolygons) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        double sum = 0.0;
        for (const Triangle& t : TriangulatePolygon(s.polygon)) {
            const double area = 0.5 * Cross(s.polygon[t.a], s.polygon[t.b], s.polygon[t.c]);
            EXPECT_GT(area, 0.0);
            // Every triangle lies inside the polygon.
            const Point c = GetVertexMean(std::vector<Point>{s.polygon[t.a], s.polygon[t.b], s.polygon[t.c]});
            EXPECT_TRUE(IsPointInPolygon(s.polygon, c));
            sum += area;
        }
        EXPECT_NEAR(sum, GetArea(s.polygon), 1e-9);
    }
}

TEST(TriangulatePolygon, DegenerateInputsEndWithoutTriangles) {
    EXPECT_TRUE(TriangulatePolygon({}).empty());
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}}).empty());
    EXPECT_TRUE(TriangulatePolygon({{1, 1}, {1, 1}, {1, 1}}).empty());
    // A bow tie is not simple; it must still end, with triangles that have area.
    const Polygon bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    for (const Triangle& t : TriangulatePolygon(bowTie))
        EXPECT_GT(std::abs(Cross(bowTie[t.a], bowTie[t.b], bowTie[t.c])), 0.0);
}

TEST(DecomposeConvex, PiecesAreUsableFixturesThatTileThePolygon) {
    for (const int maxVertices : {3, 4, 8}) {
        for (const Shape& s : Shapes()) {
            SCOPED_TRACE(std::string(s.name) + " max " + std::to_string(maxVertices));
            ConvexDecompositionDef def;
            def.maxVertices = maxVertices;
            const std::vector<Polygon> pieces = DecomposeConvex(s.polygon, def);
            ASSERT_FALSE(pieces.empty());
            double sum = 0.0;
            for (const Polygon& p : pieces) {
                EXPECT_LE(p.size(), static_cast<std::size_t>(maxVertices));
                EXPECT_TRUE(IsUsableFixture(p, def));
                sum += GetArea(p);
            }
            EXPECT_NEAR(sum, GetArea(s.polygon), 1e-9);
        }
    }
}

TEST(DecomposeConvex, MergesTrianglesIntoFewPieces) {
    EXPECT_EQ(DecomposeConvex(samples::UnitSquare()).size(), 1u);
    EXPECT_EQ(DecomposeConvex(samples::LShape()).size(), 2u);
    // 40 vertices need at least ceil((40 - 2) / 6) = 7 pieces of up to 8 vertices.
    const std::size_t circlePieces = DecomposeConvex(Circle(40, 1.0)).size();
    EXPECT_GE(circlePieces, 7u);
    EXPECT_LE(circlePieces, 10u);
}

TEST(DecomposeConvex, RejectsPiecesTooSmallForThePhysicsEngine) {
    // A sliver thinner than the weld distance and a triangle of tiny area give no fixture.
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 0}, {1, 0.001}, {0, 0.001}}).empty());
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {0.004, 0}, {0, 0.004}}).empty());
    // Near-duplicate vertices are welded, not turned into short edges.
    const std::vector<Polygon> welded = DecomposeConvex({{0, 0}, {1, 0}, {1.001, 0.001}, {1, 1}, {0, 1}});
    ASSERT_EQ(welded.size(), 1u);
    EXPECT_EQ(welded[0].size(), 4u);

    EXPECT_FALSE(IsUsableFixture(samples::LShape()));                 // not convex
    EXPECT_FALSE(IsUsableFixture({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));  // clockwise
    EXPECT_FALSE(IsUsableFixture(Circle(9, 1.0)));                    // nine vertices
    EXPECT_TRUE(IsUsableFixture(Circle(8, 1.0)));
    EXPECT_FALSE(IsUsableFixture({{0, 0}, {1, 0}, {1, 1}, {1, 1.004}, {0, 1}}));  // 4 mm edge
    EXPECT_FALSE(DecomposeConvex({{0, 0}, {NAN, 0}, {1, 1}}).size());
}

}  // namespace
}  // namespace zv

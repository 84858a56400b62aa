#include "platform/geometry/fracture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/geometry/clipping.hpp"
#include "platform/geometry/polygon.hpp"
#include "sample_outlines.hpp"

namespace zv {
namespace {

double Perimeter(const Polygon& p) {
    double sum = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i], b = p[(i + 1) % p.size()];
        sum += std::hypot(b.x - a.x, b.y - a.y);
    }
    return sum;
}

// The pieces lie inside the outline, and their areas add up to the outline's within what rounding
// every piece's vertices to the clipper's grid can move (half a step along each edge).
void ExpectTiles(const Polygon& outline, const std::vector<Polygon>& pieces) {
    ASSERT_FALSE(pieces.empty());
    double sum = 0.0;
    double slack = 0.0;
    for (const Polygon& piece : pieces) {
        EXPECT_GT(GetSignedArea(piece), 0.0);
        sum += GetArea(piece);
        slack += 0.5 / kClipScale * Perimeter(piece);
        // Outside the outline nothing of a piece may remain.
        double inside = 0.0;
        for (const Polygon& part : IntersectPolygons(piece, outline)) inside += GetArea(part);
        EXPECT_NEAR(inside, GetArea(piece), 0.5 / kClipScale * Perimeter(piece));
    }
    EXPECT_NEAR(sum, GetArea(outline), slack);
}

TEST(Fracture, PiecesTileABottle) {
    struct Case {
        FracturePattern pattern;
        int extraPoints;
        int subShatterSteps;
    } cases[] = {
        {FracturePattern::Voronoi, 0, 0},  {FracturePattern::Voronoi, 5, 0},
        {FracturePattern::Voronoi, 5, 1},  {FracturePattern::Voronoi, 30, 0},
        {FracturePattern::Triangle, 0, 0}, {FracturePattern::Triangle, 5, 0},
        {FracturePattern::Triangle, 5, 2}, {FracturePattern::Triangle, 0, 3},
    };
    const Polygon bottle = samples::BottleOutline();
    for (const Case& c : cases) {
        for (const std::uint32_t seed : {1u, 2u, 99u}) {
            SCOPED_TRACE(std::string(c.pattern == FracturePattern::Voronoi ? "voronoi" : "triangle") +
                         " extra " + std::to_string(c.extraPoints) + " steps " +
                         std::to_string(c.subShatterSteps) + " seed " + std::to_string(seed));
            const std::vector<Polygon> pieces = ShatterPolygon(
                bottle, samples::BottleSpriteBounds(), {c.pattern, c.extraPoints, c.subShatterSteps}, seed);
            ExpectTiles(bottle, pieces);
        }
    }
}

TEST(Fracture, PieceCountsFollowThePattern) {
    const Polygon triangle{{0, 0}, {1, 0}, {0, 1}};
    // A triangle outline gets its centre as a point and splits in three; each further pass splits
    // every triangle piece in three again.
    for (int steps = 0; steps <= 2; ++steps)
        EXPECT_EQ(ShatterPolygon(triangle, Rect{}, {FracturePattern::Triangle, 0, steps}, 1u).size(),
                  static_cast<std::size_t>(3 * std::pow(3, steps)));
    // Voronoi cells of the four corners cut a square in quarters.
    const std::vector<Polygon> quarters =
        ShatterPolygon(samples::UnitSquare(), Rect{}, {FracturePattern::Voronoi, 0, 0}, 1u);
    ASSERT_EQ(quarters.size(), 4u);
    for (const Polygon& q : quarters) EXPECT_NEAR(GetArea(q), 0.25, 1e-9);
}

TEST(Fracture, SameSeedSamePiecesOtherSeedOtherPieces) {
    const FractureDef def{FracturePattern::Voronoi, 5, 1};
    const Polygon bottle = samples::BottleOutline();
    const std::vector<Polygon> a = ShatterPolygon(bottle, samples::BottleSpriteBounds(), def, 42u);
    const std::vector<Polygon> b = ShatterPolygon(bottle, samples::BottleSpriteBounds(), def, 42u);
    const std::vector<Polygon> c = ShatterPolygon(bottle, samples::BottleSpriteBounds(), def, 43u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // The points come from the generator's raw output, so they are the same with every library.
    std::mt19937 rng(5489u);
    const std::vector<Point> points = DrawPointsInRect({0, 0, 4294967296.0, 1}, 1, rng);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 3499211612.0);  // the first output of a default-seeded mt19937
}

TEST(Fracture, RandomPointsStayInTheArea) {
    std::mt19937 rng(11);
    const Rect area{-0.5, -1.3, 0.5, 1.3};
    for (const Point& p : DrawPointsInRect(area, 500, rng)) {
        EXPECT_GE(p.x, area.minX);
        EXPECT_LT(p.x, area.maxX);
        EXPECT_GE(p.y, area.minY);
        EXPECT_LT(p.y, area.maxY);
    }
    EXPECT_TRUE(DrawPointsInRect(area, -3, rng).empty());
}

TEST(Fracture, OutlineReachingPastTheSpriteIsStillCovered) {
    // The collider sticks out of the picture: the cells still have to cover all of it.
    const Polygon outline{{-1, -1}, {2, -1}, {2, 1}, {-1, 1}};
    for (const FracturePattern pattern : {FracturePattern::Voronoi, FracturePattern::Triangle})
        ExpectTiles(outline, ShatterPolygon(outline, Rect{0, 0, 1, 0.5}, {pattern, 6, 0}, 3u));
}

TEST(Fracture, DegenerateOutlinesGiveNoPieces) {
    struct Case {
        const char* name;
        Polygon outline;
    } cases[] = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"not a number", {{0, 0}, {NAN, 0}, {1, 1}}},
        {"infinite", {{0, 0}, {INFINITY, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const FracturePattern pattern : {FracturePattern::Voronoi, FracturePattern::Triangle})
            EXPECT_TRUE(ShatterPolygon(c.outline, Rect{0, 0, 1, 1}, {pattern, 5, 2}, 1u).empty());
    }
    EXPECT_TRUE(
        ShatterPolygon(samples::UnitSquare(), Rect{}, {static_cast<FracturePattern>(7), 5, 0}, 1u).empty());
}

TEST(Fracture, OversizedRequestsAreCutDown) {
    // Scene values are plain integers: a runaway count must not eat the memory or the frame.
    const Polygon square = samples::UnitSquare();
    std::mt19937 rng(1);
    EXPECT_EQ(DrawPointsInRect(Rect{0, 0, 1, 1}, std::numeric_limits<int>::max(), rng).size(),
              static_cast<std::size_t>(kMaxExtraPoints));
    const std::vector<Polygon> pieces =
        ShatterPolygon(square, Rect{}, {FracturePattern::Triangle, 0, std::numeric_limits<int>::max()}, 1u);
    EXPECT_GE(pieces.size(), kMaxSubShatterPieces);
    EXPECT_LT(pieces.size(), 3 * kMaxSubShatterPieces);
    ExpectTiles(square, pieces);
}

TEST(Fracture, PiecesTooSmallToCutAgainAreKept) {
    // A piece a few clipper steps wide cannot be cut further; sub-shattering keeps it whole.
    const Polygon tiny{{0, 0}, {0.002, 0}, {0, 0.002}};
    std::mt19937 rng(1);
    const std::vector<Polygon> pieces = SubShatterPieces({tiny}, FracturePattern::Triangle, 0, 2, rng);
    double sum = 0.0;
    for (const Polygon& p : pieces) sum += GetArea(p);
    EXPECT_NEAR(sum, GetArea(tiny), 2e-6);
}

}  // namespace
}  // namespace zv

/*
 * Checks IntersectPolygons by the number of pieces, their winding and their total area, so the
 * vertex a piece starts from does not matter. The cases go from plain overlaps through the
 * rounding of coordinates to input that must give an empty list.
 */
#include "platform/geometry/clipping.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/geometry/polygon.hpp"
#include "sample_outlines.hpp"

namespace zv {
namespace {

TEST(Clipping, IntersectionsWithConcaveAndClockwiseOutlines) {
    // Areas follow from the shapes: the strip is 0.6 high and crosses two arms 0.5 wide, so 2 *
    // 0.5 * 0.6 = 0.6. Squares that share only an edge must give no piece, not one of zero area.
    struct Case {
        const char* name;
        Polygon subject;
        Polygon clip;
        std::size_t pieces;
        double area;
    } cases[] = {
        {"overlapping squares",
         samples::UnitSquare(),
         {{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}},
         1,
         0.25},
        {"clockwise clip", samples::UnitSquare(), {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}}, 1, 0.25},
        {"disjoint", samples::UnitSquare(), {{2, 2}, {3, 2}, {3, 3}}, 0, 0.0},
        {"only touching", samples::UnitSquare(), {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, 0, 0.0},
        // A strip across both arms of a U comes back as two separate pieces.
        {"strip across a U",
         {{-1, 1.2}, {3, 1.2}, {3, 1.8}, {-1, 1.8}},
         {{0, 0}, {2, 0}, {2, 2}, {1.5, 2}, {1.5, 1}, {0.5, 1}, {0.5, 2}, {0, 2}},
         2,
         0.6},
        {"bottle inside its bounds",
         {{-1, -2}, {1, -2}, {1, 2}, {-1, 2}},
         samples::BottleOutline(),
         1,
         2.1075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Polygon> pieces = IntersectPolygons(c.subject, c.clip);
        ASSERT_EQ(pieces.size(), c.pieces);
        double sum = 0.0;
        for (const Polygon& p : pieces) {
            // Pieces come out counter-clockwise even when an input outline is clockwise.
            EXPECT_GT(GetSignedArea(p), 0.0);
            sum += GetArea(p);
        }
        EXPECT_NEAR(sum, c.area, 1e-9);
    }
}

TEST(Clipping, CoordinatesAreRoundedToTheClipperGrid) {
    // Rounded to thousandths, 0.00049 becomes 0, 1.0004 becomes 1 and 1.0006 becomes 1.001, hence
    // the area expected below.
    const Polygon subject{{0.00049, 0.0}, {1.0004, 0.0}, {1.0004, 1.0006}, {0.00049, 1.0006}};
    const std::vector<Polygon> pieces = IntersectPolygons(subject, {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
    ASSERT_EQ(pieces.size(), 1u);
    for (const Point& p : pieces[0]) {
        EXPECT_DOUBLE_EQ(p.x * kClipScale, std::round(p.x * kClipScale));
        EXPECT_DOUBLE_EQ(p.y * kClipScale, std::round(p.y * kClipScale));
    }
    EXPECT_NEAR(GetArea(pieces[0]), 1.0 * 1.001, 1e-12);
}

TEST(Clipping, UnusableInputGivesNoPieces) {
    const Polygon square = samples::UnitSquare();
    EXPECT_TRUE(IntersectPolygons({}, square).empty());
    EXPECT_TRUE(IntersectPolygons(square, {{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(IntersectPolygons(square, {{0, 0}, {NAN, 0}, {1, 1}}).empty());
    EXPECT_TRUE(
        IntersectPolygons(square, {{0, 0}, {1e30, 0}, {0, 1e30}}).empty());  // beyond the clipper's range
    // Both squares are usable and overlap fully, so the empty result is due to the third argument
    // alone.
    EXPECT_TRUE(IntersectPolygons(square, square, 0.0).empty());
}

}  // namespace
}  // namespace zv

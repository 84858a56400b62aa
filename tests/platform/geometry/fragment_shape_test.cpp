#include "platform/geometry/fragment_shape.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/geometry/fracture.hpp"
#include "platform/geometry/polygon.hpp"
#include "sample_outlines.hpp"

namespace zv {
namespace {

// The break path builds one piece after another in the same buffers, so a piece must come out
// whole whatever the piece before it left there: a bigger one, a clockwise one, or one refused.
TEST(FragmentShapes, EachPieceComesOutWholeInBuffersSharedWithThePieceBefore) {
    std::vector<Polygon> pieces = ShatterPolygon(samples::BottleOutline(), samples::BottleSpriteBounds(),
                                                 {FracturePattern::Voronoi, 5, 0}, 8u);
    ASSERT_GE(pieces.size(), 3u);
    // A clockwise, concave piece (the clipper's run counter-clockwise) and one without area, between
    // pieces of the break.
    const Polygon clockwise{{-0.2, 0.3}, {-0.2, 0.5}, {0.1, 0.5}, {0.1, 0.4}, {0.0, 0.4}, {0.0, 0.3}};
    ASSERT_LT(GetSignedArea(clockwise), 0.0);
    pieces.insert(pieces.begin() + 1, clockwise);
    const Polygon flat{{0, 0}, {1, 0}, {2, 0}};
    pieces.insert(pieces.begin() + 2, flat);

    FragmentShape shape;
    Polygon scratch;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const Polygon& piece = pieces[i];
        if (piece == flat) {
            EXPECT_FALSE(BuildFragmentOutline(piece, shape, scratch)) << "no area: no fragment";
            continue;
        }
        ASSERT_TRUE(BuildFragmentOutline(piece, shape, scratch));
        // The pivot is the piece's centre, and the outline moved back by it is the piece where it was
        // cut, counter-clockwise.
        Polygon ccw = piece;
        MakeCounterClockwise(ccw);
        const Point centre = GetCentroid(ccw);
        EXPECT_NEAR(shape.pivot.x, centre.x, 1e-12);
        EXPECT_NEAR(shape.pivot.y, centre.y, 1e-12);
        ASSERT_EQ(shape.outline.size(), ccw.size());
        for (std::size_t k = 0; k < ccw.size(); ++k) {
            EXPECT_NEAR(shape.outline[k].x + shape.pivot.x, ccw[k].x, 1e-12);
            EXPECT_NEAR(shape.outline[k].y + shape.pivot.y, ccw[k].y, 1e-12);
        }
        // Its triangles, counter-clockwise, cover it exactly once.
        ASSERT_EQ(shape.triangles.size() % 3, 0u);
        double covered = 0.0;
        for (std::size_t k = 0; k < shape.triangles.size(); k += 3) {
            for (std::size_t c = 0; c < 3; ++c) {
                ASSERT_GE(shape.triangles[k + c], 0);
                ASSERT_LT(static_cast<std::size_t>(shape.triangles[k + c]), shape.outline.size());
            }
            const double t = Cross(shape.outline[static_cast<std::size_t>(shape.triangles[k])],
                                   shape.outline[static_cast<std::size_t>(shape.triangles[k + 1])],
                                   shape.outline[static_cast<std::size_t>(shape.triangles[k + 2])]);
            EXPECT_GT(t, 0.0);
            covered += 0.5 * t;
        }
        EXPECT_NEAR(covered, GetArea(piece), 1e-12);
    }
}

}  // namespace
}  // namespace zv

#include "platform/geometry/fragment_shape.hpp"

#include <gtest/gtest.h>

#include "platform/geometry/fracture.hpp"
#include "platform/geometry/polygon.hpp"
#include "sample_outlines.hpp"

namespace zv {
namespace {

TEST(FragmentShapes, PiecesOfABottleShowTheirPartOfThePicture) {
    const Rect sprite = samples::BottleSpriteBounds();
    std::vector<Polygon> pieces =
        ShatterPolygon(samples::BottleOutline(), sprite, {FracturePattern::Voronoi, 5, 0}, 8u);
    // A clockwise, concave piece (the clipper's run counter-clockwise) must come out the same way.
    const Polygon clockwise{{-0.2, 0.3}, {-0.2, 0.5}, {0.1, 0.5}, {0.1, 0.4}, {0.0, 0.4}, {0.0, 0.3}};
    ASSERT_LT(GetSignedArea(clockwise), 0.0);
    pieces.push_back(clockwise);
    pieces.push_back({{0, 0}, {1, 0}, {2, 0}});  // no area: no fragment
    const std::vector<FragmentShape> shapes = BuildFragmentShapes(pieces, sprite);
    ASSERT_EQ(shapes.size(), pieces.size() - 1);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const FragmentShape& s = shapes[i];
        // The outline sits around its pivot, and moving it back gives the piece where it was cut.
        const Point centre = GetCentroid(s.outline);
        EXPECT_NEAR(centre.x, 0.0, 1e-9);
        EXPECT_NEAR(centre.y, 0.0, 1e-9);
        EXPECT_NEAR(GetSignedArea(s.outline), GetArea(pieces[i]), 1e-12);
        // Its triangles, counter-clockwise, cover it.
        double covered = 0.0;
        ASSERT_EQ(s.mesh.indices.size() % 3, 0u);
        for (std::size_t k = 0; k < s.mesh.indices.size(); k += 3) {
            const double t = Cross(s.mesh.vertices[static_cast<std::size_t>(s.mesh.indices[k])],
                                   s.mesh.vertices[static_cast<std::size_t>(s.mesh.indices[k + 1])],
                                   s.mesh.vertices[static_cast<std::size_t>(s.mesh.indices[k + 2])]);
            EXPECT_GT(t, 0.0);
            covered += 0.5 * t;
        }
        EXPECT_NEAR(covered, GetArea(pieces[i]), 1e-12);
        // Each mesh vertex samples the picture where that point of the piece lay in the sprite.
        ASSERT_EQ(s.mesh.vertices.size(), s.mesh.uvs.size());
        for (std::size_t k = 0; k < s.mesh.vertices.size(); ++k) {
            const Point local{s.mesh.vertices[k].x + s.pivot.x, s.mesh.vertices[k].y + s.pivot.y};
            EXPECT_NEAR(s.mesh.uvs[k].x, (local.x - sprite.minX) / sprite.Width(), 1e-12);
            EXPECT_NEAR(s.mesh.uvs[k].y, (sprite.maxY - local.y) / sprite.Height(), 1e-12);
        }
    }
}

}  // namespace
}  // namespace zv

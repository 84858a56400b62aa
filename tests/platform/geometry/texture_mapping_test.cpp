/*
 * Checks how points in a sprite's local space become texture coordinates, first alone and then as
 * part of a piece's mesh. The vertical axis flips on the way: local y grows upwards, while v is 0
 * at the sprite's top edge.
 */
#include "platform/geometry/texture_mapping.hpp"

#include <gtest/gtest.h>

#include "platform/geometry/polygon.hpp"
#include "sample_outlines.hpp"

namespace zv {
namespace {

TEST(TextureMapping, CornersOfTheSpriteMapToTheTextureCorners) {
    const Rect sprite{-0.5, -1.3, 0.5, 1.3};
    const std::vector<Point> points{{-0.5, 1.3},  {0.5, 1.3}, {0.5, -1.3},
                                    {-0.5, -1.3}, {0.0, 0.0}, {0.25, 0.65}};
    // For the last point, (0.25, 0.65), u is (0.25 + 0.5) / 1 = 0.75 and v is (1.3 - 0.65) / 2.6 =
    // 0.25.
    const std::vector<Point> expected{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}, {0.75, 0.25}};
    const std::vector<Point> uvs = MapTextureCoords(points, sprite);
    ASSERT_EQ(uvs.size(), expected.size());
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        EXPECT_NEAR(uvs[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(uvs[i].y, expected[i].y, 1e-12) << i;
    }
    // A sprite without extent does not divide by zero.
    for (const Point& uv : MapTextureCoords(points, Rect{1, 1, 1, 1})) EXPECT_EQ(uv, (Point{0, 0}));
}

TEST(TextureMapping, PieceMeshKeepsItsPictureWhenThePivotMoves) {
    const Polygon piece = samples::LShape();
    const Rect sprite{0, 0, 4, 4};
    const Point pivot = GetCentroid(piece);
    const TexturedMesh mesh = BuildPieceMesh(piece, sprite, pivot);
    ASSERT_EQ(mesh.vertices.size(), piece.size());
    ASSERT_EQ(mesh.uvs.size(), piece.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    double area = 0.0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const double a = 0.5 * Cross(mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                                     mesh.vertices[mesh.indices[i + 2]]);
        EXPECT_GT(a, 0.0);
        area += a;
    }
    // With each triangle positive, a missing or doubled one would move the sum off the L's area of
    // 3.
    EXPECT_NEAR(area, 3.0, 1e-12);
    for (std::size_t i = 0; i < piece.size(); ++i) {
        EXPECT_NEAR(mesh.vertices[i].x + pivot.x, piece[i].x, 1e-12);
        // Vertices are stored relative to the pivot, but the coordinates come from the uncentred
        // piece: its corner (2, 1) gives (0.5, 0.75) wherever the pivot lies.
        EXPECT_NEAR(mesh.uvs[i].x, piece[i].x / 4.0, 1e-12);  // texture follows the original place
        EXPECT_NEAR(mesh.uvs[i].y, 1.0 - piece[i].y / 4.0, 1e-12);
    }
}

}  // namespace
}  // namespace zv

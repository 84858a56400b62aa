#pragma once
// Texture coordinates and triangle meshes for pieces cut from a sprite.

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// A textured triangle mesh: vertices (relative to the mesh's pivot), one texture coordinate per
/// vertex and counter-clockwise index triples.
struct TexturedMesh {
    std::vector<Point> vertices;  ///< positions in local units, relative to the pivot
    std::vector<Point> uvs;       ///< texture coordinates, (0, 0) at the picture's top-left corner
    std::vector<int> indices;     ///< three per triangle, into `vertices`
};

/// Texture coordinates of `points` inside a sprite whose picture covers `spriteBounds` (local
/// units, y up): u runs 0..1 left to right, v runs 0..1 top to bottom as SDL's textures do. Points
/// outside the bounds map outside 0..1; an empty bounds axis maps to 0.
std::vector<Point> MapTextureCoords(const std::vector<Point>& points, const Rect& spriteBounds);

/// A mesh that shows a piece's part of the sprite: `piece` triangulated by ear clipping, texture
/// coordinates from the piece's place in `spriteBounds`, vertices moved so that `pivot` is the origin.
TexturedMesh BuildPieceMesh(const Polygon& piece, const Rect& spriteBounds, Point pivot);

}  // namespace zv

#pragma once
// What a fragment object needs from its piece: a pivot, a collider outline and a textured mesh.

#include <vector>

#include "platform/geometry/geometry_types.hpp"
#include "platform/geometry/texture_mapping.hpp"

namespace zv {

/// One piece of a broken sprite, ready to become an object of its own.
struct FragmentShape {
    Point pivot;        ///< the piece's centroid in the source's local units: the fragment's position
    Polygon outline;    ///< the piece relative to the pivot, counter-clockwise: the collider path
    TexturedMesh mesh;  ///< the piece's part of the picture, vertices relative to the pivot
};

/// The pivot, the outline and the mesh's triangles of one piece, written into `shape` so that its
/// buffers serve one piece after another; `mesh.vertices` and `mesh.uvs` are left empty (the mesh's
/// vertices are the outline's). `scratch` holds a reversed copy of a clockwise piece. False, with
/// `shape` unspecified, for a piece without area.
bool BuildFragmentOutline(const Polygon& piece, FragmentShape& shape, Polygon& scratch);

/// Shapes for `pieces` cut from a sprite whose picture covers `spriteBounds` (local units). Pieces
/// without area are skipped.
std::vector<FragmentShape> BuildFragmentShapes(const std::vector<Polygon>& pieces, const Rect& spriteBounds);

}  // namespace zv

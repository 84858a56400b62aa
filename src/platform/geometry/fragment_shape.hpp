#pragma once
// What a fragment object needs from its piece: a pivot, a collider outline and the triangles of its
// mesh. The mesh's vertices are the outline's; its texture coordinates are the caller's (a piece
// shows the part of the picture its vertices lay on before the break).

#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// One piece of a broken sprite, ready to become an object of its own.
struct FragmentShape {
    Point pivot;      ///< the piece's centroid in the source's local units: the fragment's position
    Polygon outline;  ///< the piece relative to the pivot, counter-clockwise: the collider path
    std::vector<int> triangles;  ///< three indices into `outline` per counter-clockwise triangle
};

/// The pivot, the outline and the triangles of one piece, written into `shape` so that its buffers
/// serve one piece after another. `scratch` holds a reversed copy of a clockwise piece. False, with
/// `shape` unspecified, for a piece without area or with a non-finite coordinate.
bool BuildFragmentOutline(const Polygon& piece, FragmentShape& shape, Polygon& scratch);

}  // namespace zv

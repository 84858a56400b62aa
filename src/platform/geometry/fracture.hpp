#pragma once
// Breaking an outline into pieces: Voronoi cells or Delaunay triangles of the outline's vertices
// plus random points, each clipped against the outline. The pieces tile the outline.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/geometry/geometry_types.hpp"

namespace zv {

/// How an outline breaks; the numbers are the ones stored in scenes.
enum class FracturePattern : int {
    Triangle = 0,  ///< Delaunay triangles of the points
    Voronoi = 1,   ///< Voronoi cells of the points
};

/// Most random points one pass draws; larger requests are cut down to this.
inline constexpr int kMaxExtraPoints = 1000;
/// Once a break has this many pieces no further sub-shatter pass is started.
inline constexpr std::size_t kMaxSubShatterPieces = 4096;

/// What one break asks for.
struct FractureDef {
    /// Cell shape of the pieces.
    FracturePattern pattern = FracturePattern::Triangle;
    /// Random points added inside the area before breaking; negative counts as 0, at most
    /// `kMaxExtraPoints`.
    int extraPoints = 0;
    /// Further passes that break every piece again the same way; negative counts as 0. Passes stop
    /// early once there are `kMaxSubShatterPieces` pieces.
    int subShatterSteps = 0;
};

/// `count` points (at most `kMaxExtraPoints`) drawn uniformly inside `area` from `rng`, the same
/// sequence for the same seed on every platform. An empty area along an axis pins that coordinate
/// to its edge.
std::vector<Point> DrawPointsInRect(const Rect& area, int count, std::mt19937& rng);

/// Pieces of `outline` (a simple polygon, either orientation, local units) for one pass: the sites
/// are the outline's vertices plus `extraPoints` random points inside `area` (the sprite's bounds;
/// pass an empty Rect for the outline's own). In triangle mode a three-vertex outline also gets its
/// centroid, so it splits in three. The cells are cut against the outline at the clipper's 1/1000
/// precision; the pieces come back counter-clockwise. A degenerate outline (< 3 vertices, no
/// area, non-finite) gives no pieces.
std::vector<Polygon> FracturePolygon(const Polygon& outline, const Rect& area, FracturePattern pattern,
                                     int extraPoints, std::mt19937& rng);

/// Breaks every piece again `steps` times with the same pattern and point count, each piece with
/// its own bounds as area; returns the pieces of the last pass. A piece that yields nothing is kept.
/// No pass starts once there are `kMaxSubShatterPieces` pieces.
std::vector<Polygon> SubShatterPieces(std::vector<Polygon> pieces, FracturePattern pattern, int extraPoints,
                                      int steps, std::mt19937& rng);

/// A whole break: `FracturePolygon`, then `SubShatterPieces` with `def.subShatterSteps`.
std::vector<Polygon> ShatterPolygon(const Polygon& outline, const Rect& area, const FractureDef& def,
                                    std::mt19937& rng);
/// As above with a generator seeded by `seed`: the same seed gives the same pieces.
std::vector<Polygon> ShatterPolygon(const Polygon& outline, const Rect& area, const FractureDef& def,
                                    std::uint32_t seed);

}  // namespace zv

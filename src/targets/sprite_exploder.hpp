#pragma once
// The fracture service: cuts a sprite's outline into pieces and replaces it by fragment objects.
//
// The source object needs a SpriteRenderer (the picture and its bounds), a PolygonCollider2D (its
// outline, even when disabled) or a BoxCollider2D (its rectangle), and usually a Rigidbody2D (the
// velocity the fragments keep). Each fragment is a new active root object named "<source> piece" at
// the source's pose and scale, with a MeshDrawable showing its part of the picture, a
// PolygonCollider2D with its outline (cut into convex fixtures by the physics module) and a dynamic
// Rigidbody2D moving with the source's velocity. The source itself is left alone.
//
// The random points of a break come from a generator seeded by the source's name and position, so a
// headless run breaks the same bottle into the same pieces every time.

#include <cstdint>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/texture.hpp"

namespace zv {
class Object;
}

namespace zorvane {

/// Fracture pattern of a shatter component; stored in scenes by number.
enum class ShatterType : int {
    Triangle = 0,  ///< Delaunay triangles of the outline's points and the extra points
    Voronoi = 1,   ///< Voronoi cells of the same points
};

/// What the fragments are drawn with; by default the source sprite's texture and renderer colour.
struct FragmentMaterial {
    zv::Texture texture;                   ///< the picture the UVs point into
    zv::Color color = zv::Color::white();  ///< tint of every fragment
};

class SpriteExploder {
  public:
    /// Breaks `source` into Delaunay-triangle pieces (see the header comment); `mat` null: the
    /// source's own picture. Returns the new fragments; empty when the source cannot be broken.
    static std::vector<zv::Handle<zv::Object>> GenerateTriangularPieces(
        zv::Object& source, int extraPoints, int subshatterSteps, const FragmentMaterial* mat = nullptr);
    /// Breaks `source` into Voronoi-cell pieces; otherwise as GenerateTriangularPieces.
    static std::vector<zv::Handle<zv::Object>> GenerateVoronoiPieces(zv::Object& source, int extraPoints,
                                                                     int subshatterSteps,
                                                                     const FragmentMaterial* mat = nullptr);
    /// Either pattern; `outlines`, when given, receives each fragment's outline in the source's local
    /// units (the editor drawing of a shatter component).
    static std::vector<zv::Handle<zv::Object>> GeneratePieces(zv::Object& source, ShatterType pattern,
                                                              int extraPoints, int subshatterSteps,
                                                              const FragmentMaterial* mat,
                                                              std::vector<std::vector<zv::Vec2>>* outlines);

    /// The outline a source breaks along, in its local units: its polygon collider's points (plus
    /// offset), else its box collider's corners; empty when it has neither.
    static std::vector<zv::Vec2> GetSourceOutline(const zv::Object& source);
    /// The seed of the random points for breaking `source` where it stands now.
    static std::uint32_t GetBreakSeed(const zv::Object& source);
};

}  // namespace zorvane

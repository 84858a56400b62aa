#pragma once
// A generated mesh: triangles in the object's local space with texture coordinates into one texture
// (fragments of a broken sprite, world-space texts).

#include <vector>

#include "platform/render/drawable.hpp"
#include "platform/render/texture.hpp"

namespace zv {

class MeshDrawable : public Drawable {
  public:
    Texture texture;               ///< the material's picture; none draws the colour alone
    Color color = Color::white();  ///< the material's tint; `a` is the opacity
    std::vector<Vec2> vertices;    ///< local space, world units
    std::vector<Vec2> uvs;         ///< one per vertex, 0..1 of the texture, v up (0 = bottom row)
    std::vector<int> triangles;    ///< vertex indices, three per triangle
    std::vector<Color> colors;     ///< optional per-vertex tints (multiplied with `color`)

    /// Replaces the mesh; `uvs` must be as many as `vertices` (missing ones read as 0, 0).
    void setMesh(std::vector<Vec2> vertices, std::vector<Vec2> uvs, std::vector<int> triangles);

    void draw(DrawContext& ctx) override;  ///< draws at the camera's map
};

}  // namespace zv

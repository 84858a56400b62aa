#pragma once
// Draws a sprite at its object's transform.

#include "platform/render/drawable.hpp"
#include "platform/render/sprite.hpp"

namespace zv {

/// How a sprite renderer fills its area.
enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

class SpriteRenderer : public Drawable {
  public:
    Sprite sprite;                 ///< the picture; none draws nothing
    Color color = Color::white();  ///< tint; `a` is the opacity
    bool flipX = false;            ///< mirror about the pivot's vertical line
    bool flipY = false;            ///< mirror about the pivot's horizontal line
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Tiled mode: the area in local world units, centred on the pivot point; the picture repeats
    /// about at its own size, stretched a little so that a whole number of pictures fills the area.
    Vec2 size{1, 1};

    void draw(DrawContext& ctx) override;  ///< draws at the camera's map
    /// The world-space corners of what this renderer covers: bottom-left and top-right (unrotated box).
    Vec2 boundsMin() const;
    Vec2 boundsMax() const;
};

}  // namespace zv

#pragma once
// A screen-space UI canvas: draws the UI elements below its object after the world, in tree order
// (later siblings on top), scaled from its reference resolution to the game view.

#include "platform/engine/math.hpp"
#include "platform/render/drawable.hpp"

namespace zv {

class Graphic;

class Canvas : public Drawable {
  public:
    Vec2 referenceResolution{1920, 1080};  ///< the canvas's size in canvas units at any view size
    /// How the scale follows the view: 0 matches the width, 1 the height, between blends them.
    float matchWidthOrHeight = 0.5f;

    Canvas() : Drawable(true) {}

    /// Game-view pixels per canvas unit for the current view size.
    float scaleFactor() const;
    /// The canvas's size in canvas units: the view's size over the scale factor.
    Vec2 canvasSize() const;
    /// True when no ancestor carries a canvas (a nested canvas draws with its root).
    bool isRootCanvas() const;

    /// Draws the tree below this canvas (root canvases only).
    void draw(DrawContext& ctx) override;
    /// The topmost raycast target under the game-view pixel position, or null.
    Graphic* raycast(Vec2 screen) const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace zv

#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
// Canvas units: the canvas's reference resolution (1920×1080), origin at the bottom-left of the game
// view, y up; Canvas::scaleFactor() turns them into game-view pixels. An element's own space has its
// origin at its pivot. Its rectangle follows its parent's: the anchors are fractions of the parent's
// rectangle, `sizeDelta` is what the size adds to the anchors' span, and `anchoredPosition` is the
// pivot's offset from the anchors' reference point.
//
// The object's Transform holds the anchored position: `transform().localPosition()` (x, y) IS
// `anchoredPosition()`, so tweens of the local position move UI elements, and the scene file's
// "position" is the anchored position. The transform's rotation and scale turn and scale the element
// about its pivot. World positions of UI objects (Transform::position) mean nothing: use the corners.
// An object without a RectTransform between UI elements passes its parent's rectangle through; the
// object carrying the root Canvas covers the whole view.

#include <array>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/transform.hpp"

namespace zv {

class Canvas;

/// A rectangle in some UI space: `x`, `y` is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};  ///< lower-left anchor, fraction of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};  ///< upper-right anchor
    Vec2 pivot{0.5f, 0.5f};      ///< the element's origin, fraction of its own rectangle
    Vec2 sizeDelta{100, 100};    ///< size minus the anchors' span, canvas units

    // Placement
    /// The pivot's offset from the anchors' reference point (the transform's local x, y).
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    /// The rectangle in the element's own space (origin at the pivot), canvas units.
    UiRect rect() const;
    /// Sets `sizeDelta` so that the rectangle gets `size` with the current anchors.
    void setSize(Vec2 size);

    // Spaces
    /// The map from the element's own space to canvas units.
    Affine2 localToCanvas() const;
    /// The corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> canvasCorners() const;
    /// The corners in game-view pixels (origin bottom-left), same order.
    std::array<Vec2, 4> screenCorners() const;
    /// A game-view pixel position in the element's own space.
    Vec2 screenToLocal(Vec2 screen) const;
    /// True when the game-view pixel position lies inside the rectangle.
    bool containsScreenPoint(Vec2 screen) const;
    /// The root canvas this element is drawn on, or null.
    Canvas* canvas() const;
    /// Game-view pixels per canvas unit (1 without a canvas).
    float scaleFactor() const;

    /// The frame a child is placed in: the element's space and its rectangle there.
    struct Frame {
        Affine2 toCanvas;
        UiRect rect;
    };
    /// The frame the children of `object` are placed in (see the top of this file).
    static Frame frameOf(const Object& object);
};

}  // namespace zv

#pragma once
// The base of UI elements that draw (Image, Text): a colour with opacity and whether the element
// catches the pointer. A graphic draws only on an object with a RectTransform below a Canvas.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/draw_context.hpp"

namespace zv {

class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::white();  ///< tint; `a` is the opacity
    bool raycastTarget = true;     ///< catches the pointer (even when fully transparent)
    /// A second tint set by code (a button's pressed colour); multiplies `color`.
    Color tint = Color::white();

    /// The element's rectangle, or null when the object has none.
    RectTransform* rectTransform() const;
    /// The colour drawn with: colour × tint, opacity × `alpha` (the canvas groups' product).
    Color drawColor(float alpha) const;
    /// Draws the element; `toView` maps its own space (origin at the pivot) to game-view pixels.
    virtual void drawGraphic(DrawContext& ctx, const Affine2& toView, float alpha) = 0;

    /// Binds the fields every graphic has.
    template <class T>
    static void addFields(Fields<T>& f) {
        f.custom("color",
                 [](T& g, const Json& j, LoadContext& c) { FieldCodec<Color>::read(j, g.color, c); });
        f.custom("raycastTarget",
                 [](T& g, const Json& j, LoadContext& c) { FieldCodec<bool>::read(j, g.raycastTarget, c); });
    }
};

}  // namespace zv

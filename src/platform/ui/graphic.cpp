/*
 * Finds the element's rectangle on its own object anew at each call and multiplies colours channel
 * by channel without clamping.
 */
#include "platform/ui/graphic.hpp"

#include "platform/engine/object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zv {

RectTransform* Graphic::rectTransform() const {
    return object().getComponent<RectTransform>();
}

Color Graphic::drawColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
}

}  // namespace zv

/*
 * Bends text through a vertex modifier registered with the Text on the same object. The modifier
 * moves each glyph corner and notes the radius and scale it used; update compares those with the
 * current values and asks for new vertices while they differ, so the requests end once a bend has
 * run.
 */
#include "progress/curved_text.hpp"

#include <cmath>
#include <numbers>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace zorvane {

namespace {
constexpr float kSmallest = 0.001f;
}

float CurvedText::circumference() {
    if (radius != cachedRadius_ || scaleFactor != cachedScaleFactor_) {
        cachedCircumference_ = 2.0f * std::numbers::pi_v<float> * radius * scaleFactor;
        cachedRadius_ = radius;
        cachedScaleFactor_ = scaleFactor;
    }
    return cachedCircumference_;
}

zv::Vec2 CurvedText::bendVertex(zv::Vec2 vertex) {
    const float r = radius * scaleFactor;
    // With the defaults R is 50 and the circumference about 314.16. A baseline vertex at x = 78.54
    // is a quarter turn: the angle is −π/2, `up` is (1, 0), and the vertex lands at (50, −50).
    const float angle = -vertex.x / circumference() * 2.0f * std::numbers::pi_v<float>;
    // The up direction turned by `angle` about the screen axis.
    const zv::Vec2 up{-std::sin(angle), std::cos(angle)};
    return {up.x * (vertex.y + r), up.y * (vertex.y + r) - r};
}

void CurvedText::awake() {
    zv::Text* text = object().getComponent<zv::Text>();
    if (!text) return;
    text_ = text;
    modifierId_ = text->addVertexModifier([this](std::vector<zv::GlyphQuad>& quads) {
        bentRadius_ = radius;
        bentScaleFactor_ = scaleFactor;
        for (zv::GlyphQuad& q : quads)
            for (zv::GlyphVertex& v : q.corners) v.position = bendVertex(v.position);
    });
}

void CurvedText::update() {
    // A zero here would make the circumference zero, and bendVertex divides by it.
    if (radius <= 0) radius = kSmallest;
    if (scaleFactor <= 0) scaleFactor = kSmallest;
    if (zv::RectTransform* rt = object().getComponent<zv::RectTransform>()) {
        const float width = circumference() * wrapAngle / 360.0f;
        if (rt->rect().width != width) rt->setSize({width, rt->rect().height});
    }
    if (text_ && (radius != bentRadius_ || scaleFactor != bentScaleFactor_)) text_->setVerticesDirty();
}

void CurvedText::onDestroy() {
    // The modifier's lambda captures `this`, so it must not outlive the component.
    if (text_) text_->removeVertexModifier(modifierId_);
}

ZV_COMPONENT(CurvedText, f) {
    f.field("radius", &CurvedText::radius);
    f.field("wrapAngle", &CurvedText::wrapAngle);
    f.field("scaleFactor", &CurvedText::scaleFactor);
}

}  // namespace zorvane

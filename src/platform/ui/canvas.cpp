/*
 * Draws a UI tree and finds the graphic under a point in it. Both start at a root canvas and
 * recurse through the children: drawTree() goes from back to front and hitTree() in the opposite
 * order, so the graphic seen on top is the one hit. The two walks must stay mirror images of each
 * other when either changes. Enabling and disabling a canvas also keeps the event system's list of
 * canvases current.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zv {

namespace {

Affine2 scaling(float s) {
    Affine2 m;
    m.a = s;
    m.d = s;
    return m;
}

Mask* enabledMask(const Object& o) {
    Mask* m = o.getComponent<Mask>();
    return m && m->enabled() ? m : nullptr;
}

// The clip is the upright box around the four corners. A mask 100 pixels square turned by 45
// degrees therefore clips to a box about 141 pixels wide.
ViewRectF clipOf(const RectTransform& rt) {
    auto c = rt.screenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void drawTree(Object& o, DrawContext& ctx, float scale, float alpha, bool root) {
    if (!o.activeInHierarchy()) return;
    // A nested root canvas draws itself; a nested canvas is part of this one.
    if (!root && o.getComponent<Canvas>() && o.getComponent<Canvas>()->isRootCanvas()) return;
    // Alpha is passed by value, so a group fades its own subtree and leaves siblings alone. Groups
    // of 0.5 inside 0.5 give 0.25.
    for (CanvasGroup* g : o.getComponents<CanvasGroup>())
        if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    RectTransform* rt = o.getComponent<RectTransform>();
    Mask* mask = rt ? enabledMask(o) : nullptr;
    // A hidden mask graphic skips only this object's own graphics; the clip and the children below
    // still apply.
    if (rt && alpha > 0 && (!mask || mask->showMaskGraphic)) {
        const Affine2 toView = scaling(scale) * rt->localToCanvas();
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled()) g->drawGraphic(ctx, toView, alpha);
    }
    if (mask) ctx.pushClip(clipOf(*rt));
    // Walks a copy, so a change to the child list while drawing cannot invalidate the loop.
    for (Transform* ch : std::vector<Transform*>(o.transform().children()))
        drawTree(ch->object(), ctx, scale, alpha, false);
    if (mask) ctx.popClip();
}

Graphic* hitTree(Object& o, Vec2 screen, bool root) {
    if (!o.activeInHierarchy()) return nullptr;
    if (!root && o.getComponent<Canvas>() && o.getComponent<Canvas>()->isRootCanvas()) return nullptr;
    // A group that lets the pointer through removes its whole subtree from the search, whereas
    // alpha plays no part: a fully faded graphic can still be hit.
    for (CanvasGroup* g : o.getComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return nullptr;
    RectTransform* rt = o.getComponent<RectTransform>();
    const bool inside = rt && rt->containsScreenPoint(screen);
    // Only a mask rules out the children early. Without one they may reach beyond this rectangle
    // and still be hit, so the plain inside test waits until after them.
    if (rt && enabledMask(o) && !inside) return nullptr;
    const auto& children = o.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* g = hitTree((*it)->object(), screen, false)) return g;
    if (!inside) return nullptr;
    auto graphics = o.getComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->enabled() && (*it)->raycastTarget) return *it;
    return nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
    // The lower bound of 1 keeps a zero or negative reference size out of the divisions.
    const float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    const float sw = static_cast<float>(Screen::width()) / rw, sh = static_cast<float>(Screen::height()) / rh;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A blend in log space, so that a view twice as wide and half as tall keeps the scale.
    return std::exp(lerp(std::log(sw), std::log(sh), m));
}

Vec2 Canvas::canvasSize() const {
    // With the default reference and blend, a 3840x1080 view has ratios 2 and 1, a scale of about
    // 1.414 and a canvas of about 2715x764 units.
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    // Any canvas above counts, whether or not it is enabled.
    for (const Object* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::draw(DrawContext& ctx) {
    if (!isRootCanvas()) return;
    drawTree(object(), ctx, scaleFactor(), 1.0f, true);
}

Graphic* Canvas::raycast(Vec2 screen) const {
    if (!isRootCanvas()) return nullptr;
    return hitTree(object(), screen, true);
}

void Canvas::onEnable() {
    Drawable::onEnable();
    if (Engine::exists()) {
        EventSystem::get().addCanvas(*this);
        FocusNavigator::get();  // wherever there are buttons, the keys and the pad can reach them
    }
}

void Canvas::onDisable() {
    Drawable::onDisable();
    if (Engine::exists()) EventSystem::get().removeCanvas(*this);
}

void Canvas::onDestroy() {
    Drawable::onDestroy();
    // The event system holds plain pointers, so a destroyed canvas must leave its list. Removing
    // it twice does no harm, and findSystem() avoids creating the system just for this.
    if (Engine::exists())
        if (EventSystem* es = Engine::current().findSystem<EventSystem>()) es->removeCanvas(*this);
}

ZV_COMPONENT(Canvas, f) {
    Drawable::addFields(f);
    f.field("referenceResolution", &Canvas::referenceResolution);
    f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace zv

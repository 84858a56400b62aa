/*
 * Works out where a UI rectangle lies by walking up its parents on each call. Nothing is cached,
 * so a change to an ancestor shows at once. place() needs the parent's frame and frameOf() may
 * call place() for it, so the two recurse until a root canvas or the top of the tree. The corner,
 * hit and pointer methods build on that result and use the scale factor to pass between canvas
 * units and pixels.
 */
#include "platform/ui/rect_transform.hpp"

#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/ui/canvas.hpp"

namespace zv {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// True when `o` carries a canvas that no ancestor's canvas contains.
bool isRootCanvas(const Object& o) {
    Canvas* c = o.getComponent<Canvas>();
    return c && c->isRootCanvas();
}

struct Placement {
    Affine2 toCanvas;
    UiRect rect;
};

Placement place(const RectTransform& rt) {
    const Object& o = rt.object();
    // A root canvas ends the recursion: its own anchors and transform are ignored, and its
    // rectangle starts at (0, 0).
    if (isRootCanvas(o)) {
        Vec2 size = o.getComponent<Canvas>()->canvasSize();
        return {Affine2{}, {0, 0, size.x, size.y}};
    }
    const RectTransform::Frame parent =
        o.parent() ? RectTransform::frameOf(*o.parent()) : RectTransform::Frame{Affine2{}, UiRect{}};
    const Vec2 span = mul(parent.rect.size(), rt.anchorMax - rt.anchorMin);
    // With anchors (0, 0) and (1, 1), a parent 400 wide and a sizeDelta of -20 give 380. With
    // equal anchors the span is zero and sizeDelta is the size itself.
    const Vec2 size = span + rt.sizeDelta;
    const Vec2 pivotAt = parent.rect.min() + mul(parent.rect.size(), rt.anchorMin) + mul(span, rt.pivot) +
                         rt.anchoredPosition();
    const Transform& t = rt.transform();
    const float rad = t.localRotation() * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec3 sc = t.localScale();
    Affine2 local;
    local.a = c * sc.x;
    local.b = s * sc.x;
    local.c = -s * sc.y;
    local.d = c * sc.y;
    // The translation is the pivot's place in the parent, so rotation and scale turn about the
    // pivot.
    local.tx = pivotAt.x;
    local.ty = pivotAt.y;
    return {parent.toCanvas * local, {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y}};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, lp.z});
}

UiRect RectTransform::rect() const {
    return place(*this).rect;
}

void RectTransform::setSize(Vec2 size) {
    const Vec2 current = rect().size();
    // Only the offset changes and the anchors stay: with a span of 400 and sizeDelta -20, asking
    // for 100 adds -280 and leaves -300.
    sizeDelta += size - current;
}

Affine2 RectTransform::localToCanvas() const {
    return place(*this).toCanvas;
}

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    const Placement p = place(*this);
    const UiRect& r = p.rect;
    // Order: bottom left, top left, top right, bottom right, before any rotation.
    return {p.toCanvas.apply(r.min()), p.toCanvas.apply({r.x, r.y + r.height}), p.toCanvas.apply(r.max()),
            p.toCanvas.apply({r.x + r.width, r.y})};
}

std::array<Vec2, 4> RectTransform::screenCorners() const {
    auto c = canvasCorners();
    const float s = scaleFactor();
    for (Vec2& v : c) v *= s;
    return c;
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    return localToCanvas().inverse().apply(screen / scaleFactor());
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const Placement p = place(*this);
    // The point is taken into the element's own space, so rotated rectangles are tested exactly
    // and not by a bounding box.
    return p.rect.contains(p.toCanvas.inverse().apply(screen / scaleFactor()));
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas, so the outermost one wins.
    for (const Object* o = &object(); o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

float RectTransform::scaleFactor() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

RectTransform::Frame RectTransform::frameOf(const Object& object) {
    if (const RectTransform* rt = object.getComponent<RectTransform>()) {
        Placement p = place(*rt);
        return {p.toCanvas, p.rect};
    }
    if (isRootCanvas(object)) {
        Vec2 size = object.getComponent<Canvas>()->canvasSize();
        return {Affine2{}, {0, 0, size.x, size.y}};
    }
    // An object without a rectangle passes on its parent's frame, and its own position is not
    // added.
    if (object.parent()) return frameOf(*object.parent());
    return {Affine2{}, UiRect{}};
}

ZV_COMPONENT(RectTransform, f) {
    f.field("anchorMin", &RectTransform::anchorMin);
    f.field("anchorMax", &RectTransform::anchorMax);
    f.field("pivot", &RectTransform::pivot);
    f.field("sizeDelta", &RectTransform::sizeDelta);
    // The value lives in the transform's local position, not in a member, so it is set through the
    // setter.
    f.custom("anchoredPosition", [](RectTransform& rt, const Json& j, LoadContext& c) {
        Vec2 p;
        FieldCodec<Vec2>::read(j, p, c);
        rt.setAnchoredPosition(p);
    });
}

}  // namespace zv

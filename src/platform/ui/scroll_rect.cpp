/*
 * Slides a content rectangle behind a view by expressing both as boxes in the space of the
 * content's parent. Drags, wheel turns and the per-frame step each plan an anchored position, ask
 * offsetFor how far that leaves the view uncovered, and pass the result to moveContentTo. A drag
 * has to open with onBeginDrag, which stores the start points onDrag measures from. While it
 * lasts, lateUpdate samples the content's speed; after release it uses that speed to glide, spring
 * back or stop at an edge.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/ui_enum.hpp"

namespace zv {

namespace {

// A critically damped spring from `current` towards `target`; `speed` carries over between calls.
float springTowards(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Close to exp(-x), and between 0 and 1 for any positive dt, so long frames stay stable. With
    // smoothTime 0.1 and dt 0.1, x is 2 and decay about 0.147; from rest at 0 towards 10 the step
    // lands near 5.6.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// How far an overshoot shows while dragging: about half of it when small, never more than the view.
float rubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 400, an overshoot of 100 shows as about 48 and one of 1000 as about 232.
    const float shown = (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overshoot < 0 ? -shown : shown;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return object().getComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return {};
    const Object* parent = c->object().parent();
    // The inverse of the parent's frame brings canvas units into the axes and units of
    // anchoredPosition, so a gap between two boxes can be added to it directly.
    const Affine2 toParent = (parent ? RectTransform::frameOf(*parent).toCanvas : Affine2{}).inverse();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 p : v->canvasCorners()) {
        Vec2 q = toParent.apply(p);
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    return b;
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* c = content.get();
    if (!c) return {};
    // In the parent's space the content's rectangle is its own, moved to the pivot's place.
    const UiRect r = c->rect();
    const Object* parent = c->object().parent();
    const Affine2 toParent = (parent ? RectTransform::frameOf(*parent).toCanvas : Affine2{}).inverse();
    const Affine2 m = toParent * c->localToCanvas();
    const Vec2 a = m.apply(r.min()), b = m.apply(r.max());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    if (movementType == MovementType::Unrestricted || !content) return {};
    const Bounds v = viewBounds();
    Bounds c = contentBounds();
    const Vec2 pivot = content->pivot;
    Vec2 out;
    auto axis = [&](float cmin, float cmax, float vmin, float vmax, float p, float d) {
        // Content smaller than the view is treated as view-sized around its pivot.
        const float excess = (vmax - vmin) - (cmax - cmin);
        // Content 0..100 with pivot 0.5 in a view 0..400 is widened to -150..250; the far-side
        // test below then answers 150, which centres it.
        if (excess > 0) {
            cmin -= excess * p;
            cmax += excess * (1 - p);
        }
        cmin += d;
        cmax += d;
        // The content now spans at least the view, so only one side can show a gap. View 0..400,
        // content 0..1000: d = 50 gives -50, d = -650 gives 50.
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmax) return vmax - cmax;
        return 0.0f;
    };
    if (horizontal) out.x = axis(c.min.x, c.max.x, v.min.x, v.max.x, pivot.x, delta.x);
    if (vertical) out.y = axis(c.min.y, c.max.y, v.min.y, v.max.y, pivot.y, delta.y);
    return out;
}

Vec2 ScrollRect::toContentParent(Vec2 screen) const {
    RectTransform* c = content.get();
    const Object* parent = c ? c->object().parent() : nullptr;
    const Affine2 toParent = (parent ? RectTransform::frameOf(*parent).toCanvas : Affine2{}).inverse();
    const float s = c ? c->scaleFactor() : 1.0f;
    return toParent.apply(screen / s);
}

void ScrollRect::moveContentTo(Vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    if (anchored != now) c->setAnchoredPosition(anchored);
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {};
    const Bounds v = viewBounds(), c = contentBounds();
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        const float room = (cmax - cmin) - (vmax - vmin);
        // Content that fits has no range to divide by, so the answer is just 0 or 1.
        if (room <= 0) return vmin > cmin ? 1.0f : 0.0f;
        return (vmin - cmin) / room;
    };
    return {axis(c.min.x, c.max.x, v.min.x, v.max.x), axis(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    RectTransform* ct = content.get();
    if (!ct) return;
    const Bounds v = viewBounds(), c = contentBounds();
    Vec2 pos = ct->anchoredPosition();
    auto axis = [](float cmin, float cmax, float vmin, float vmax, float n) {
        const float room = std::max(0.0f, (cmax - cmin) - (vmax - vmin));
        // The lower edge belongs at vmin - n * room; the result is the shift that takes it there.
        // With room 600, n = 0.5, vmin 0 and the edge at -100, the shift is -200. n is not
        // clamped: values outside 0..1 go past the edge.
        return (vmin - n * room) - cmin;
    };
    if (horizontal) pos.x += axis(c.min.x, c.max.x, v.min.x, v.max.x, p.x);
    if (vertical) pos.y += axis(c.min.y, c.max.y, v.min.y, v.max.y, p.y);
    moveContentTo(pos);
    // Keeps lateUpdate from reading this jump as drag speed.
    hasPrevious_ = false;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = toContentParent(e.position);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not from the last event, so when the pointer comes back
    // from beyond an edge the content lines up with it again.
    const Vec2 raw = contentStart_ + (toContentParent(e.position) - pointerStart_);
    const Vec2 now = content->anchoredPosition();
    Vec2 pos = raw;
    // offsetFor counts from the content's present place, hence the difference. Adding the result
    // puts pos on the edge; the elastic case then adds the damped overshoot beyond it.
    const Vec2 off = offsetFor(pos - now);
    pos += off;
    if (movementType == MovementType::Elastic) {
        const Bounds v = viewBounds();
        if (off.x != 0) pos.x += rubberBand(-off.x, v.max.x - v.min.x);
        if (off.y != 0) pos.y += rubberBand(-off.y, v.max.y - v.min.y);
    }
    moveContentTo(pos);
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    dragging_ = false;
}

bool ScrollRect::onScroll(const PointerEvent&, Vec2 notches) {
    RectTransform* c = content.get();
    if (!c || scrollSensitivity <= 0 || dragging_) return false;
    Vec2 d = notches;
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
        d.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x)) d.x = -d.y;  // wheel down: onwards to the right
        d.y = 0;
    }
    // Turning away from the player shows what lies above: the content moves down.
    const Vec2 now = c->anchoredPosition();
    Vec2 pos = now + Vec2{-d.x, -d.y} * scrollSensitivity;
    // Elastic content is held at the edge here too, so the wheel does not overshoot. The turn
    // counts as taken even when nothing can move.
    if (movementType != MovementType::Unrestricted) pos += offsetFor(pos - now);
    velocity = {};
    moveContentTo(pos);
    return true;
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity = {};
    hasPrevious_ = false;
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed measured below divides by dt.
    if (dt <= 0) return;
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    const Vec2 now = c->anchoredPosition();
    if (!dragging_) {
        const Vec2 off = offsetFor({});
        if (off != Vec2{} || velocity != Vec2{}) {
            Vec2 pos = now;
            float* p[2] = {&pos.x, &pos.y};
            float* v[2] = {&velocity.x, &velocity.y};
            const float o[2] = {off.x, off.y};
            for (int i = 0; i < 2; ++i) {
                // Each axis chooses for itself: one can spring back while the other glides. The
                // spring works even with inertia off.
                if (movementType == MovementType::Elastic && o[i] != 0) {
                    *p[i] = springTowards(*p[i], *p[i] + o[i], *v[i], elasticity, dt);
                    if (std::abs(*v[i]) < 1) *v[i] = 0;
                } else if (inertia) {
                    *v[i] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                    if (std::abs(*v[i]) < 1) *v[i] = 0;
                    *p[i] += *v[i] * dt;
                } else {
                    *v[i] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // The content has not moved yet, so the planned step is what gets checked. Only
                // the axis that hit an edge loses its speed.
                const Vec2 back = offsetFor(pos - now);
                pos += back;
                if (back.x != 0) velocity.x = 0;
                if (back.y != 0) velocity.y = 0;
            }
            moveContentTo(pos);
        }
    } else if (inertia && hasPrevious_) {
        // While dragging, the speed follows the content's recent motion.
        const Vec2 measured = (now - previous_) / dt;
        // At dt = 1/60 a sixth of the difference is taken over per frame, which evens out jerky
        // pointer steps; the cap prevents overshooting on frames longer than 0.1 s.
        velocity = lerp(velocity, measured, std::min(1.0f, dt * 10));
    }
    // Stored while not dragging too, so a new drag already has a point to measure from.
    previous_ = c->anchoredPosition();
    hasPrevious_ = true;
}

void FieldCodec<MovementType>::read(const Json& j, MovementType& v, LoadContext& c) {
    readUiEnum(j, v,
               {{"Unrestricted", MovementType::Unrestricted},
                {"Elastic", MovementType::Elastic},
                {"Clamped", MovementType::Clamped}},
               c);
}

ZV_COMPONENT(ScrollRect, f) {
    f.field("content", &ScrollRect::content);
    f.field("viewport", &ScrollRect::viewport);
    f.field("horizontal", &ScrollRect::horizontal);
    f.field("vertical", &ScrollRect::vertical);
    f.field("movementType", &ScrollRect::movementType);
    f.field("elasticity", &ScrollRect::elasticity);
    f.field("inertia", &ScrollRect::inertia);
    f.field("decelerationRate", &ScrollRect::decelerationRate);
    f.field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    f.field("velocity", &ScrollRect::velocity);
}

}  // namespace zv

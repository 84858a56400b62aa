/*
 * Routes the pointer and the wheel to handler components on UI objects. afterUpdate() turns raw
 * input into press(), move(), release() and scroll(), and the first three share the state of one
 * press from down to up. Targets come from a raycast through the canvases, followed by a climb
 * through the parents to an object with a matching handler. That choice is made once, at the down,
 * so a press keeps its targets wherever the pointer goes.
 */
#include "platform/ui/event_system.hpp"

#include <algorithm>

#include "platform/engine/input.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/drawable.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/drag_handler.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_handler.hpp"

namespace zv {

namespace {

// The nearest object from `o` upwards with a component implementing H.
template <class H>
Object* handlerUp(Object* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

// Offers to the enabled components of `o` implementing H, in order, until `fn` returns true;
// returns whether one did. Components removed meanwhile are skipped.
template <class H, class F>
bool offer(Object* o, F fn) {
    if (!o) return false;
    // The handles are collected before the first call, because a handler may change the component
    // list that is being walked.
    std::vector<Handle<Component>> targets;
    for (auto& c : o->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            if (fn(*dynamic_cast<H*>(c))) return true;
    return false;
}

// Calls `fn` on every enabled component of `o` implementing H.
template <class H, class F>
void send(Object* o, F fn) {
    // Answering false each time keeps offer() going, so every handler gets the event instead of
    // just the first.
    offer<H>(o, [&](H& h) {
        fn(h);
        return false;
    });
}

}  // namespace

EventSystem& EventSystem::get() {
    return Engine::current().system<EventSystem>();
}

void EventSystem::addCanvas(Canvas& c) {
    // Adding a canvas twice keeps its first place; the position in this list settles ties in
    // canvasesTopFirst().
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void EventSystem::removeCanvas(Canvas& c) {
    std::erase(canvases_, &c);
}

std::vector<Canvas*> EventSystem::canvasesTopFirst() const {
    struct Keyed {
        Canvas* c;
        int layer, order;
        size_t index;
    };
    std::vector<Keyed> keyed;
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->isRootCanvas())
            keyed.push_back({canvases_[i], Drawable::sortingLayerIndex(canvases_[i]->sortingLayerName),
                             canvases_[i]->sortingOrder, i});
    // Drawn last is hit first: higher layer, then higher order, then the later enabled.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.index > b.index;
    });
    std::vector<Canvas*> out;
    for (const Keyed& k : keyed) out.push_back(k.c);
    return out;
}

Graphic* EventSystem::raycast(Vec2 screen) const {
    for (Canvas* c : canvasesTopFirst())
        if (Graphic* g = c->raycast(screen)) return g;
    return nullptr;
}

void EventSystem::fill(PointerEvent& e, Vec2 at) {
    e.position = at;
    // Measured from last_, so this must run before move() advances it. From (100, 100) to (110,
    // 104) at scale 2, delta is (10, 4) and canvasDelta is (5, 2).
    e.delta = at - last_;
    e.pressPosition = pressAt_;
    e.scaleFactor = scale_;
    e.canvasPosition = at / scale_;
    e.canvasDelta = e.delta / scale_;
    e.pressTime = pressTime_;
    // Cast afresh for each event: hit is what lies under the pointer now, while pressed stays the
    // object chosen at the down.
    Graphic* g = raycast(at);
    e.hit = g ? Handle<Object>(&g->object()) : Handle<Object>();
    e.pressed = pressed_;
    e.dragging = dragging_;
}

void EventSystem::press(Vec2 at) {
    Graphic* g = raycast(at);
    Object* hit = g ? &g->object() : nullptr;
    pressing_ = true;
    dragging_ = false;
    // Setting last_ as well gives the down event a zero delta instead of the jump from the
    // previous press.
    pressAt_ = last_ = at;
    pressTime_ = Time::unscaledTime();
    scale_ = 1;
    if (g)
        if (RectTransform* rt = g->rectTransform()) scale_ = rt->scaleFactor();
    // The two targets are looked up separately and may differ: a button inside a draggable panel
    // takes the press while the panel takes the drag.
    pressed_ = Handle<Object>(handlerUp<PointerHandler>(hit));
    dragTarget_ = Handle<Object>(handlerUp<DragHandler>(hit));
    PointerEvent e;
    fill(e, at);
    send<PointerHandler>(pressed_.get(), [&](PointerHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(Vec2 at) {
    // The distance is taken from the press point, not the last position, so slow movement adds up.
    // With the threshold at 10, a press at (100, 100) becomes a drag at (106, 108).
    if (!dragging_ && (at - pressAt_).length() >= dragThreshold) {
        // Set even when no object handles the drag, so a press that wandered off still gives no
        // click.
        dragging_ = true;
        PointerEvent e;
        fill(e, at);
        send<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.onBeginDrag(e); });
    }
    if (dragging_ && at != last_) {
        PointerEvent e;
        fill(e, at);
        send<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.onDrag(e); });
    }
    last_ = at;
}

void EventSystem::release(Vec2 at) {
    // Movement in the final frame counts first: it may turn the press into a drag and so cancel
    // the click. It also leaves last_ at this point, so the up event has a zero delta.
    move(at);
    PointerEvent e;
    fill(e, at);
    Object* pressed = pressed_.get();
    send<PointerHandler>(pressed, [&](PointerHandler& h) { h.onPointerUp(e); });
    if (!dragging_ && pressed) {
        Graphic* g = raycast(at);
        // A click needs the release to lead to the same handler object as the press. Ending on
        // another graphic below that object still counts.
        if (handlerUp<PointerHandler>(g ? &g->object() : nullptr) == pressed)
            send<PointerHandler>(pressed, [&](PointerHandler& h) { h.onPointerClick(e); });
    }
    if (dragging_) send<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.onEndDrag(e); });
    // Cleared after the handlers, so isDragging() still answers true inside onEndDrag.
    pressing_ = dragging_ = false;
    pressed_.reset();
    dragTarget_.reset();
}

void EventSystem::afterUpdate() {
    // The raw pointer: while a full-screen advertisement has the input, what lies on top of every
    // canvas (the advertisement itself) is what a press reaches.
    const Vec2 at = Input::mousePosition();
    if (InputFeed::rawPointerDown())
        press(at);
    else if (pressing_ && InputFeed::rawPointerHeld())
        move(at);
    // Not part of the chain above, so a down and an up within one frame still give a full press
    // and release.
    if (pressing_ && InputFeed::rawPointerUp()) release(at);
    if (const Vec2 notches = InputFeed::rawScrollDelta(); notches != Vec2{}) scroll(at, notches);
}

void EventSystem::scroll(Vec2 at, Vec2 notches) {
    PointerEvent e;
    fill(e, at);
    // The wheel climbs from the hit object until a handler returns true; one that returns false
    // passes it on to its ancestors.
    for (Object* o = e.hit.get(); o; o = o->parent())
        if (offer<ScrollHandler>(o, [&](ScrollHandler& h) { return h.onScroll(e, notches); })) return;
}

void EventSystem::sceneWillUnload() {
    // The press is dropped without up, click or end-drag events. With pressing_ false, a pointer
    // still held does nothing until its next down.
    pressing_ = dragging_ = false;
    pressed_.reset();
    dragTarget_.reset();
}

}  // namespace zv

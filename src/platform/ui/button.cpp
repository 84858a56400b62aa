/*
 * Turns pointer events into a button's pressed state, tint, scale and click. Pointer down starts a
 * press; pointer up, disabling the component or losing interactability ends it through release().
 * lateUpdate() derives the tint from the current state each frame, and the pointer handlers set it
 * as well because events arrive after the per-frame callbacks.
 */
#include "platform/ui/button.hpp"

#include "platform/engine/object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace zv {

bool Button::isInteractable() const {
    return interactable && CanvasGroup::allowsInteraction(object());
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    // Tinted every frame, so the object's own graphic is looked for once. Components join at the
    // end of the list: the first graphic found stays the first for as long as it lives.
    if (Graphic* g = ownGraphic_.get(); g && !g->isDestroyPending()) return g;
    Graphic* g = object().getComponent<Graphic>();
    ownGraphic_ = Handle<Graphic>(g);
    return g;
}

void Button::awake() {
    if (Graphic* g = graphic()) g->tint = isInteractable() ? normalColor : disabledColor;
}

void Button::lateUpdate() {
    const bool usable = isInteractable();
    // A canvas group may lock the button in mid-press; the scale is restored here without waiting
    // for the pointer to go up.
    if (pressed_ && !usable) release();
    if (Graphic* g = graphic()) g->tint = !usable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::onDisable() {
    release();
}

void Button::release() {
    if (!pressed_) return;
    pressed_ = false;
    if (pressScale != 1.0f) transform().setLocalScale(restScale_);
}

void Button::onPointerDown(const PointerEvent&) {
    // A second down during a press must not get through: restScale_ would then store the already
    // scaled size as the resting one.
    if (!isInteractable() || pressed_) return;
    pressed_ = true;
    if (pressScale != 1.0f) {
        // Saved at each press, so release() puts back the exact value instead of dividing. With
        // pressScale 0.9, an x scale of 2 becomes 1.8 and returns to 2.
        restScale_ = transform().localScale();
        transform().setLocalScale({restScale_.x * pressScale, restScale_.y * pressScale, restScale_.z});
    }
    if (Graphic* g = graphic()) g->tint = pressedColor;
}

void Button::onPointerUp(const PointerEvent&) {
    release();
    if (Graphic* g = graphic()) g->tint = isInteractable() ? normalColor : disabledColor;
}

void Button::onPointerClick(const PointerEvent&) {
    press();
}

void Button::press() {
    // Clicks and the keyboard's press both pass this check. For a pointer click, onPointerUp has
    // already run, so the callbacks see the button at its resting scale.
    if (isInteractable()) onClick.invoke();
}

ZV_COMPONENT(Button, f) {
    f.field("interactable", &Button::interactable);
    f.field("targetGraphic", &Button::targetGraphic);
    f.field("normalColor", &Button::normalColor);
    f.field("pressedColor", &Button::pressedColor);
    f.field("disabledColor", &Button::disabledColor);
    f.field("pressScale", &Button::pressScale);
    f.field("defaultFocus", &Button::defaultFocus);
    f.field("onClick", &Button::onClick);
}

}  // namespace zv

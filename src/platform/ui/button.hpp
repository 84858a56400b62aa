#pragma once
// A pressable UI element: tints its target graphic (or scales its object) while pressed and runs
// `onClick` when released over itself without dragging. Needs a raycast target on its object or
// below it to be hit.

#include "platform/engine/component.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/ui_event.hpp"

namespace zv {

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;                    ///< reacts to the pointer
    Handle<Graphic> targetGraphic;               ///< the graphic tinted; default: the first on this object
    Color normalColor = Color::white();          ///< tint at rest
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};  ///< tint while pressed
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  ///< tint while not interactable
    float pressScale = 1.0f;                         ///< the object's scale factor while pressed (1: none)
    bool defaultFocus = false;                       ///< the keyboard focus starts here when its screen opens
    UiEvent onClick;                                 ///< runs on a click

    /// Runs `onClick` as a click would (the keyboard's or the gamepad's press); nothing when not
    /// interactable.
    void press();

    /// True when `interactable` and every canvas group above allows interaction.
    bool isInteractable() const;
    /// True while the pointer holds this button down.
    bool isPressed() const { return pressed_; }

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

  private:
    Graphic* graphic() const;
    void release();

    bool pressed_ = false;
    Vec3 restScale_{1, 1, 1};
    mutable Handle<Graphic> ownGraphic_;  // the object's own graphic, once found
};

}  // namespace zv

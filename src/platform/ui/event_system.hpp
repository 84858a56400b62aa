#pragma once
// The pointer's way into the UI. Once per frame (after the per-frame callbacks) it reads zv::Input's
// primary pointer, finds the topmost raycast target under it and delivers press, release, click and
// drag events (pointer_handler.hpp, drag_handler.hpp) and the mouse wheel (scroll_handler.hpp).
// Canvases are searched from the one drawn last; inside a canvas, later siblings and children come
// before earlier ones and their parents.

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/handle.hpp"
#include "platform/ui/pointer_event.hpp"

namespace zv {

class Canvas;
class Graphic;

class EventSystem : public EngineSystem {
  public:
    /// The current engine's event system (created on first use).
    static EventSystem& get();

    float dragThreshold = 10.0f;  ///< game-view pixels a press must move to become a drag

    /// The topmost raycast target under the game-view pixel position, over every canvas; or null.
    Graphic* raycast(Vec2 screen) const;
    /// The object holding the current press, or null.
    Object* pressedObject() const { return pressed_.get(); }
    /// True while the current press is a drag.
    bool isDragging() const { return pressing_ && dragging_; }

    // Used by Canvas.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

    void afterUpdate() override;
    void sceneWillUnload() override;

  private:
    void press(Vec2 at);
    void move(Vec2 at);
    void release(Vec2 at);
    void scroll(Vec2 at, Vec2 notches);
    void fill(PointerEvent& e, Vec2 at);
    std::vector<Canvas*> canvasesTopFirst() const;

    std::vector<Canvas*> canvases_;
    bool pressing_ = false, dragging_ = false;
    Handle<Object> pressed_, dragTarget_;
    Vec2 pressAt_, last_;
    float pressTime_ = 0, scale_ = 1;
};

}  // namespace zv

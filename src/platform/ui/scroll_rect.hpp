#pragma once
// A scroll view: dragging (or the mouse wheel) moves `content` inside `viewport` along the allowed
// axes; released, the
// content keeps its speed and slows down (inertia), and springs back inside the viewport (elastic)
// or stops at its edges (clamped). Times are unscaled: scrolling works while the game is paused.
//
// The content moves through its anchored position, in its parent's space; keep the content and
// viewport unrotated. A Mask on the viewport clips the content.

#include "platform/engine/component.hpp"
#include "platform/ui/drag_handler.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_handler.hpp"

namespace zv {

/// What happens at the content's edges.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  public:
    Handle<RectTransform> content;   ///< what moves
    Handle<RectTransform> viewport;  ///< the visible window; default: this object's rectangle
    bool horizontal = true;          ///< scrolls along x
    bool vertical = true;            ///< scrolls along y
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;          ///< seconds the spring back takes (roughly)
    bool inertia = true;              ///< keeps moving after release
    float decelerationRate = 0.135f;  ///< fraction of the speed kept after one second
    /// Content units one wheel notch moves; 0 leaves the wheel to what lies below (a paged view).
    float scrollSensitivity = 120.0f;
    /// Speed of the content in its parent's units per second; set it to throw or stop the content.
    Vec2 velocity;

    /// Scroll position per axis: 0 at the left / bottom edge, 1 at the right / top edge of the content.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    /// Zeroes the velocity.
    void stopMovement() { velocity = {}; }
    /// True between begin and end of a drag.
    bool isDragging() const { return dragging_; }

    void lateUpdate() override;
    void onDisable() override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    /// A view that scrolls one way only takes the wheel's other axis as its own.
    bool onScroll(const PointerEvent& e, Vec2 notches) override;

  private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform* view() const;
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    /// How far the content must move to be back inside after moving by `delta` (0 on free axes).
    Vec2 offsetFor(Vec2 delta) const;
    Vec2 toContentParent(Vec2 screen) const;
    void moveContentTo(Vec2 anchored);

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, previous_;
    bool hasPrevious_ = false;
};

template <>
struct FieldCodec<MovementType> {
    static void read(const Json& j, MovementType& v, LoadContext& c);
};

}  // namespace zv

#pragma once
// The orthographic camera and the game view's size. Conversions between screen pixels (origin
// bottom-left of the game view), viewport (0..1) and world units.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace zv {

/// The game view: the 16:9 area the game draws into, in pixels.
class Screen {
  public:
    static int width();
    static int height();
    static void setSize(int width, int height);  ///< the window backend sets it; headless 1920×1080
};

class Camera final : public Component {
  public:
    float orthographicSize = 5.0f;  ///< half the view height in world units
    Color backgroundColor{0.45f, 0.7f, 0.95f, 1};
    int depth = 0;  ///< cameras draw in increasing depth

    /// The enabled camera on an active object tagged "MainCamera", else the first enabled camera to
    /// have gone live. Constant time: the engine keeps the list of cameras.
    static Camera* main();

    float aspect() const;   ///< width / height of the game view
    Vec2 viewSize() const;  ///< the world-space width and height of the view
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
};

}  // namespace zv

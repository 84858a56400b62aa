#pragma once
// A ribbon left behind a moving object: points are recorded as it moves and fade out after `time`.

#include <deque>

#include "platform/render/drawable.hpp"
#include "platform/render/texture.hpp"

namespace zv {

class TrailRenderer : public Drawable {
  public:
    float time = 0.5f;                  ///< seconds of game time a point lives
    float startWidth = 0.2f;            ///< width at the object (newest point), world units
    float endWidth = 0.0f;              ///< width at the oldest point
    Color startColor = Color::white();  ///< tint at the object
    Color endColor{1, 1, 1, 0};         ///< tint at the oldest point (fade out)
    float minVertexDistance = 0.1f;     ///< a new point is added once the object moved this far
    bool emitting = true;               ///< while false no new points are added; old ones still age
    Texture texture;                    ///< optional picture stretched along the trail

    /// Forgets every point.
    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void onEnable() override;              ///< starts afresh at the object (an enabled trail never jumps)
    void lateUpdate() override;            ///< drops old points and records the object's position
    void draw(DrawContext& ctx) override;  ///< draws at the camera's map

  private:
    struct Point {
        Vec2 position;
        float born;
    };
    std::deque<Point> points_;
};

}  // namespace zv

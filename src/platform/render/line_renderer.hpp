#pragma once
// A polyline of varying width, optionally textured with a repeating pattern.

#include <vector>

#include "platform/render/drawable.hpp"
#include "platform/render/texture.hpp"

namespace zv {

class LineRenderer : public Drawable {
  public:
    float startWidth = 0.1f;            ///< width at the first point, world units
    float endWidth = 0.1f;              ///< width at the last point
    Color startColor = Color::white();  ///< tint at the first point
    Color endColor = Color::white();    ///< tint at the last point
    bool useWorldSpace = true;          ///< points in world space, else in the object's local space
    Texture texture;                    ///< the material's picture; none draws the colours alone
    /// How often the texture repeats: u runs 0 → textureScale.x from the first point to the last,
    /// v 0 → textureScale.y across. The trajectory preview sets it every frame.
    Vec2 textureScale{1, 1};

    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Sets the number of points; new points are at the origin.
    void setPositionCount(int count);
    /// Sets point `index` (ignored when out of range).
    void setPosition(int index, Vec3 position);
    /// The point at `index` (the origin when out of range).
    Vec3 getPosition(int index) const;
    /// Replaces every point.
    void setPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return positions_; }
    /// Sets both end colours.
    void setColor(Color c) { startColor = endColor = c; }

    void draw(DrawContext& ctx) override;  ///< draws at the camera's map

    /// Builds the strip of a polyline in world units: two vertices per point (left, right), widths
    /// and colours interpolated by length, u by length fraction × `uScale`. Shared with the trail.
    static void buildStrip(const std::vector<Vec2>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors, float uScale, float vScale,
                           std::vector<Vertex>& out);

  private:
    friend struct LineRendererFields;
    std::vector<Vec3> positions_;
};

}  // namespace zv

#pragma once
// Bends the letters of the Text beside it along a circle of `radius` × `scaleFactor` canvas units,
// the text's baseline running over the top of the circle. The element's width follows the arc the
// text may cover (`wrapAngle` degrees of the circumference).

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace zv {
class Text;
}

namespace zorvane {

class CurvedText : public zv::Component {
  public:
    float radius = 0.5f;         ///< circle radius, multiplied by `scaleFactor` (0 or less: 0.001)
    float wrapAngle = 360.0f;    ///< degrees of the circle the element's width covers
    float scaleFactor = 100.0f;  ///< canvas units per radius unit (0 or less: 0.001)

    /// 2π × radius × scaleFactor, recomputed only when either changed since the last use.
    float circumference();
    /// Where a laid-out vertex (x, y) lands on the circle: turned by −x / circumference × 360°
    /// about the element's pivot, y + R along the turned up direction, then R down.
    zv::Vec2 bendVertex(zv::Vec2 vertex);

    void awake() override;      ///< hooks into the text's vertices
    void update() override;     ///< keeps the values positive and the width on the arc
    void onDestroy() override;  ///< unhooks from the text

  private:
    zv::Handle<zv::Text> text_;
    int modifierId_ = 0;
    float bentRadius_ = -1.0f;  // the values the text's vertices were last bent with
    float bentScaleFactor_ = -1.0f;
    float cachedCircumference_ = -1.0f;
    float cachedRadius_ = -1.0f;
    float cachedScaleFactor_ = -1.0f;
};

}  // namespace zorvane

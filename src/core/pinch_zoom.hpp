#pragma once
// The two-finger pinch shared by the level camera's zoom components (ZoomInOut, Reset): fingers
// together zoom out, apart zoom in, by the relative finger movement × zoomModifierSpeed. On the
// desktop the mouse wheel does the same: a notch towards the player zooms out, away zooms in.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Camera;
}

namespace zorvane {

class PinchZoom : public zv::Component {
  public:
    zv::Handle<zv::Camera> mainCamera;          ///< the camera on the same object (first frame)
    float defaultSize = 0;                      ///< orthographic size at the first frame: the closest zoom
    float zoomModifierSpeed = 0.01f;            ///< size change per pixel of relative finger movement
    float touchesPrevPosDifference = 0;         ///< finger distance before this step's movement, pixels
    float touchesCurPosDifference = 0;          ///< finger distance after it, pixels
    float zoomModifier = 0;                     ///< size change of this step
    static constexpr float kWheelNotch = 0.5f;  ///< size change of one wheel notch

    /// Records the camera and its opening size.
    void start() override;

  protected:
    /// With exactly two touches down, applies this step's pinch and clamps the size to
    /// [defaultSize, maxSize]; without exactly two touches nothing changes.
    void zoomStep(float maxSize);
    /// The wheel's zoom, once a frame while the level runs (not paused, not decided), clamped the
    /// same way as the pinch.
    void wheelStep(float maxSize);

  private:
    /// `size` kept between the opening size and `maxSize` (never below the opening size).
    float clampedSize(float size, float maxSize) const;
};

}  // namespace zorvane

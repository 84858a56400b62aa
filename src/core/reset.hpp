#pragma once
// The level camera's pinch zoom that acts only while the ball waits at the slingshot (slingshot
// Idle, level Playing), between the opening size and 10.0. The level opens zoomed out by 0.8.

#include "core/pinch_zoom.hpp"

namespace zorvane {

class SlingShot;

class Reset : public PinchZoom {
  public:
    zv::Handle<SlingShot> slingShot;  ///< the level's slingshot

    /// The widest zoom allowed.
    static constexpr float kMaxSize = 10.0f;
    /// How far the level opens zoomed out.
    static constexpr float kOpeningZoomOut = 0.8f;

    /// Zooms out by 0.8 (run 0.01 s after the first frame).
    void DefaultZoom();

    void start() override;
    void fixedUpdate() override;
    void update() override;  ///< the wheel, under the same conditions as the pinch

  private:
    bool mayZoom() const;
};

}  // namespace zorvane

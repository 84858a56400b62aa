#pragma once
// Pinch zoom of the level camera that acts on every physics step, between the opening size and 10.5
// (and the wheel's zoom, every frame).

#include "core/pinch_zoom.hpp"

namespace zorvane {

class ZoomInOut : public PinchZoom {
  public:
    /// The widest zoom allowed.
    static constexpr float kMaxSize = 10.5f;

    void fixedUpdate() override;
    void update() override;  ///< the wheel
};

}  // namespace zorvane

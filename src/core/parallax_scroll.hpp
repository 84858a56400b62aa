#pragma once
// Scrolls a background layer horizontally by the camera's movement divided by parallaxFactor.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace zorvane {

class ParallaxScroll : public zv::Component {
public:
    float parallaxFactor = 1.0f;        ///< camera units per unit of layer movement; must not be 0
    zv::Vec3 previousCameraPosition;    ///< the camera's position last frame

    void start() override;
    void update() override;
};

}  // namespace zorvane

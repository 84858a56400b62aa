#pragma once
// Keeps an object at the same place on screen while the camera zooms.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace zorvane {

class NoZoomMove : public zv::Component {
public:
    float orthoCurr = 0;  ///< the camera's orthographic size last seen
    zv::Vec3 posOrg;      ///< the object's viewport position on its first frame

    void start() override;
    void update() override;
};

}  // namespace zorvane

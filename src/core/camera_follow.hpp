#pragma once
// The level camera's horizontal follow of the thrown ball, within [minCameraX, maxCameraX]; the
// camera's height and depth stay at the start view's.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace zorvane {

class CameraFollow : public zv::Component {
public:
    zv::Vec3 startingPosition;            ///< the camera's place in the scene, recorded when created: the start view
    float minCameraX = 0.0f;              ///< left bound of the camera
    float maxCameraX = 12.0f;             ///< right bound of the camera
    bool isFollowing = false;             ///< follow birdToFollow
    zv::Handle<zv::Object> birdToFollow;  ///< the ball to follow (set on each release)

    void awake() override;
    void update() override;
};

}  // namespace zorvane

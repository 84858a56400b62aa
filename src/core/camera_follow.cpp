#include "core/camera_follow.hpp"

#include <algorithm>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/tween/tween.hpp"

namespace zorvane {

ZV_COMPONENT(CameraFollow, f) {
    f.field("minCameraX", &CameraFollow::minCameraX);
    f.field("maxCameraX", &CameraFollow::maxCameraX);
    f.field("isFollowing", &CameraFollow::isFollowing);
    f.field("birdToFollow", &CameraFollow::birdToFollow);
}

void CameraFollow::awake() {
    startingPosition = transform().position();
    // The level opens at x = 1 (within the bounds); the first hand-over pans to the start view.
    transform().setPosition(
        {std::clamp(1.0f, minCameraX, maxCameraX), startingPosition.y, startingPosition.z});
}

void CameraFollow::update() {
    if (!isFollowing) return;
    if (!birdToFollow) {
        isFollowing = false;
        return;
    }
    // While the return animation carries the camera back, it owns the camera: following as well
    // would leave the camera at the ball for the rest of the frame, and whatever reads it then
    // (the parallax layers) would be placed for a view the player never sees.
    if (zv::Tween::isTweening(object())) return;
    float x = std::clamp(birdToFollow->transform().position().x, minCameraX, maxCameraX);
    transform().setPosition({x, startingPosition.y, startingPosition.z});
}

}  // namespace zorvane

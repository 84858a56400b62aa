#include "core/camera_follow.hpp"

#include <algorithm>

#include "platform/engine/registry.hpp"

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
    transform().setPosition({std::clamp(1.0f, minCameraX, maxCameraX), startingPosition.y, startingPosition.z});
}

void CameraFollow::update() {
    if (!isFollowing) return;
    if (!birdToFollow) {
        isFollowing = false;
        return;
    }
    float x = std::clamp(birdToFollow->transform().position().x, minCameraX, maxCameraX);
    transform().setPosition({x, startingPosition.y, startingPosition.z});
}

}  // namespace zorvane

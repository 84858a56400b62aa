/*
 * Changes the orthographic size of the camera on its own object, by pinch or by wheel. start() has
 * to run first, because it fetches the camera and the opening size. Both steps do nothing without
 * that camera, and both pass their result through the same clamp.
 */
#include "core/pinch_zoom.hpp"

#include <algorithm>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace zorvane {

void PinchZoom::start() {
    mainCamera = object().getComponent<zv::Camera>();
    if (mainCamera) defaultSize = mainCamera->orthographicSize;
}

void PinchZoom::zoomStep(float maxSize) {
    zv::Camera* camera = mainCamera.get();
    if (!camera || zv::Input::touchCount() != 2) return;
    zv::Touch a = zv::Input::getTouch(0);
    zv::Touch b = zv::Input::getTouch(1);
    touchesPrevPosDifference = distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    touchesCurPosDifference = distance(a.position, b.position);
    // The amount comes from relative movement, the direction from the two distances: fingers
    // moving 10 pixels each in opposite directions give 20 * 0.01 = 0.2. If the distance stays
    // equal, neither branch below applies.
    zoomModifier = (a.deltaPosition - b.deltaPosition).length() * zoomModifierSpeed;
    if (touchesPrevPosDifference > touchesCurPosDifference) camera->orthographicSize += zoomModifier;
    if (touchesPrevPosDifference < touchesCurPosDifference) camera->orthographicSize -= zoomModifier;
    camera->orthographicSize = clampedSize(camera->orthographicSize, maxSize);
}

float PinchZoom::clampedSize(float size, float maxSize) const {
    // std::clamp needs low <= high, so a maxSize of 4 with an opening size of 5 pins the result at
    // 5.
    return std::clamp(size, defaultSize, std::max(defaultSize, maxSize));
}

void PinchZoom::wheelStep(float maxSize) {
    zv::Camera* camera = mainCamera.get();
    const float notches = zv::Input::mouseScrollDelta().y;
    if (!camera || notches == 0 || zv::Time::timeScale() == 0) return;
    if (GameManager::gameState != GameState::Playing &&
        GameManager::gameState != GameState::BirdMovingToSlingshot)
        return;
    camera->orthographicSize = clampedSize(camera->orthographicSize - notches * kWheelNotch, maxSize);
}

}  // namespace zorvane

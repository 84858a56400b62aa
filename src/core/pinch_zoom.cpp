#include "core/pinch_zoom.hpp"

#include <algorithm>

#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"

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
    zoomModifier = (a.deltaPosition - b.deltaPosition).length() * zoomModifierSpeed;
    if (touchesPrevPosDifference > touchesCurPosDifference) camera->orthographicSize += zoomModifier;
    if (touchesPrevPosDifference < touchesCurPosDifference) camera->orthographicSize -= zoomModifier;
    camera->orthographicSize = std::clamp(camera->orthographicSize, defaultSize, std::max(defaultSize, maxSize));
}

}  // namespace zorvane

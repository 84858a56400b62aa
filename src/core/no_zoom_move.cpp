/*
 * Remembers the object's viewport point at the start and converts it back to a world position
 * whenever the main camera's orthographic size changes.
 */
#include "core/no_zoom_move.hpp"

#include "platform/engine/camera.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

ZV_COMPONENT(NoZoomMove, f) {}

void NoZoomMove::start() {
    if (zv::Camera* cam = zv::Camera::main()) {
        orthoCurr = cam->orthographicSize;
        posOrg = cam->worldToViewportPoint(transform().position());
    }
}

void NoZoomMove::update() {
    zv::Camera* cam = zv::Camera::main();
    // A camera that moves without zooming does not reposition the object.
    if (!cam || cam->orthographicSize == orthoCurr) return;
    orthoCurr = cam->orthographicSize;
    zv::Vec3 p = cam->viewportToWorldPoint(posOrg);
    // The object keeps its own z, so its depth stays unchanged.
    transform().setPosition({p.x, p.y, transform().position().z});
}

}  // namespace zorvane

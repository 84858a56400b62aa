#include "core/parallax_scroll.hpp"

#include "platform/engine/camera.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

ZV_COMPONENT(ParallaxScroll, f) {
    f.field("parallaxFactor", &ParallaxScroll::parallaxFactor);
}

void ParallaxScroll::start() {
    if (zv::Camera* cam = zv::Camera::main()) previousCameraPosition = cam->transform().position();
}

void ParallaxScroll::update() {
    zv::Camera* cam = zv::Camera::main();
    if (!cam || parallaxFactor == 0.0f) return;  // a factor of 0 would throw the layer to infinity
    zv::Vec3 now = cam->transform().position();
    // The camera stands still for most of an attempt: the layer stays where it is.
    if (now.x != previousCameraPosition.x)
        transform().translate({(now.x - previousCameraPosition.x) / parallaxFactor, 0.0f, 0.0f});
    previousCameraPosition = now;
}

}  // namespace zorvane

/*
 * Passes its own limit, kMaxSize, to the inherited pinch step on each physics step and to the
 * inherited wheel step on each frame, with no condition of its own.
 */
#include "core/zoom_in_out.hpp"

#include "platform/engine/registry.hpp"

namespace zorvane {

ZV_COMPONENT(ZoomInOut, f) {
    f.custom("zoomModifierSpeed", [](ZoomInOut& z, const zv::Json& j, zv::LoadContext& c) {
        zv::FieldCodec<float>::read(j, z.zoomModifierSpeed, c);
    });
}

void ZoomInOut::fixedUpdate() {
    zoomStep(kMaxSize);
}

void ZoomInOut::update() {
    wheelStep(kMaxSize);
}

}  // namespace zorvane

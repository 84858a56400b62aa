/*
 * Lets the inherited pinch and wheel zoom act only while mayZoom() holds, the pinch in the physics
 * step and the wheel in the frame update. start() runs the base class's start first and then
 * queues the one-time opening zoom-out.
 */
#include "core/reset.hpp"

#include "core/game_manager.hpp"
#include "core/sling_shot.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

ZV_COMPONENT(Reset, f) {
    f.custom("zoomModifierSpeed", [](Reset& r, const zv::Json& j, zv::LoadContext& c) {
        zv::FieldCodec<float>::read(j, r.zoomModifierSpeed, c);
    });
    f.field("slingShot", &Reset::slingShot);
}

void Reset::start() {
    PinchZoom::start();
    zv::Log::info("BeforeThrownBirdState");  // the state of a ball that has not been thrown yet
    invoke("DefaultZoom", 0.01f, [this] { DefaultZoom(); });
}

void Reset::DefaultZoom() {
    if (mainCamera) mainCamera->orthographicSize += kOpeningZoomOut;
}

bool Reset::mayZoom() const {
    // The handle is tested first, so without a slingshot both zooms stay off and nothing is
    // dereferenced.
    return slingShot && slingShot->slingShootState == SlingshotState::Idle &&
           GameManager::gameState == GameState::Playing;
}

void Reset::fixedUpdate() {
    if (mayZoom()) zoomStep(kMaxSize);
}

void Reset::update() {
    if (mayZoom()) wheelStep(kMaxSize);
}

}  // namespace zorvane

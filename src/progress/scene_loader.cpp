#include "progress/scene_loader.hpp"

#include "core/global.hpp"
#include "monetization/shop_script.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zorvane {

namespace {
constexpr float kOverlaySeconds = 1.5f;  // spin, travel and shrink
constexpr float kShakeSeconds = 0.2f;    // the overlay comes on when the shake ends
const char* const kBallWaitName = "Bird Wait Position (1)";

zv::Object& rootOf(zv::Object& object) {
    zv::Object* o = &object;
    while (o->parent()) o = o->parent();
    return *o;
}

// A root of the scene now showing: a load that worked destroys it.
zv::Handle<zv::Object> firstSceneRoot() {
    for (zv::Object* root : zv::Engine::current().roots())
        if (!root->persistent()) return root->handle();
    return {};
}

// Waits until the engine has had its chance to switch scenes, then hides the overlay again when
// the scene that was showing is still there (the requested scene could not be built).
zv::Routine watchLoad(zv::Handle<SceneLoader> loader, zv::Handle<zv::Object> oldRoot, std::string scene) {
    co_await zv::EndOfFrame{};
    co_await zv::NextFrame{};
    if (!oldRoot || !loader) co_return;
    zv::Log::warning("SceneLoader: '" + scene + "' did not load; hiding the loading overlay");
    loader->HideLoaderImage();
}
}  // namespace

void SceneLoader::awake() {
    if (Instance && Instance.get() != this) {
        // The first loader lives for the whole run; a copy that a later scene brings goes at once
        // (its own object only: the scene around it stays).
        zv::Object::destroy(&object());
        setEnabled(false);
        return;
    }
    Instance = this;
    if (thisCanvas) thisCanvas->setEnabled(false);
    if (ballRect) ballStart_ = ballRect->transform().localPosition();
    zv::Object::dontDestroyOnLoad(rootOf(object()));
}

void SceneLoader::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void SceneLoader::onEnable() {
    if (Global::currentLevel >= 1) placeTargetAtBallWait();
}

void SceneLoader::placeTargetAtBallWait() {
    zv::Object* wait = zv::findObject(kBallWaitName);
    zv::Camera* camera = zv::Camera::main();
    if (!wait || !camera || !rectTransform) return;
    zv::Vec3 world = wait->transform().position();
    world.z = 0;
    const zv::Vec3 viewport = camera->worldToViewportPoint(world);
    rectTransform->anchorMin = {viewport.x, viewport.y};
    rectTransform->anchorMax = {viewport.x, viewport.y};
}

void SceneLoader::LoadAScene(const std::string& name) {
    SceneLoader* loader = Instance.get();
    // A scene that is not there never starts the overlay; the engine logs it and keeps the scene.
    if (loader && zv::SceneManager::sceneExists(name)) {
        loader->startOverlay();
        loader->startRoutine(watchLoad(loader, firstSceneRoot(), name));
    }
    zv::SceneManager::loadScene(name);
}

// The overlay runs on real time: a load requested while the game stands still (time scale 0)
// must not leave the overlay over the new scene.
void SceneLoader::startOverlay() {
    zv::Image* image = loaderImage.get();
    if (!image) return;
    if (ShopScript::selectedBallSprite.valid()) image->sprite = ShopScript::selectedBallSprite;
    zv::Object& ball = image->object();
    zv::Tween::killAll(ball);
    ball.transform().setLocalRotation(0);
    ball.transform().setLocalScale({1, 1, 1});
    if (ballRect) {
        zv::Tween::killAll(ballRect->object());
        ballRect->transform().setLocalPosition(ballStart_);
        const zv::Vec3 to = rectTransform ? rectTransform->transform().localPosition() : ballStart_;
        zv::Tween::localMove(ballRect->object(), to, kOverlaySeconds).setUnscaledTime();
    }
    zv::Tween::localRotate(ball, 180.0f, kOverlaySeconds).setEase(zv::Ease::Linear).setUnscaledTime();
    zv::Handle<SceneLoader> self(this);
    zv::Tween::scale(ball, 0.0f, kOverlaySeconds).setUnscaledTime().onComplete([self] {
        if (self) self->HideLoaderImage();
    });
    zv::Tween::shakePosition(ball, kShakeSeconds, 1.0f, 2, 90.0f, false, true)
        .setUnscaledTime()
        .onComplete([self] {
            if (self) self->EnableCanvas();
        });
}

void SceneLoader::EnableCanvas() {
    if (thisCanvas) thisCanvas->setEnabled(true);
}

void SceneLoader::HideLoaderImage() {
    if (thisCanvas) thisCanvas->setEnabled(false);
    if (zv::Image* image = loaderImage.get()) {
        zv::Tween::killAll(image->object());
        image->transform().setLocalRotation(0);
    }
}

bool SceneLoader::isOverlayShown() const {
    return thisCanvas && thisCanvas->enabled();
}

ZV_COMPONENT(SceneLoader, f) {
    f.field("loaderImage", &SceneLoader::loaderImage);
    f.field("thisCanvas", &SceneLoader::thisCanvas);
    f.field("rectTransform", &SceneLoader::rectTransform);
    f.field("ballRect", &SceneLoader::ballRect);
}

}  // namespace zorvane

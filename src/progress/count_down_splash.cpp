/*
 * Runs the splash on two clocks: a coroutine lowers `timeLeft` in one-second steps, while update
 * compares the game time elapsed since awake with `timeOut`. Direct loads and the ad service's
 * both pass through LoadSceneNow, where `loading_` lets only the first request through.
 */
#include "progress/count_down_splash.hpp"

#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/text.hpp"
#include "progress/fadeoutsplash.hpp"

namespace zorvane {

namespace {
const char* const kMainMenuScene = "MainMenu";
}

void CountDownSplash::resetStatics() {
    instance.reset();
    loadNow = false;
    showAppOpenAd = nullptr;
}

void CountDownSplash::awake() {
    instance = this;
    startedAt_ = zv::Time::time();
    startRoutine(countDown());
    zv::Time::setTimeScale(1.0f);
}

void CountDownSplash::onDestroy() {
    // A newer splash may already have taken `instance`; its handle must stay.
    if (instance.get() == this) instance.reset();
}

zv::Routine CountDownSplash::countDown() {
    for (;;) {
        co_await zv::WaitForSeconds(1.0f);
        timeLeft -= 1.0f;
    }
}

void CountDownSplash::update() {
    if (loading_) return;
    // From 3.0 the steps give 2, 1, 0, so this first holds at the third step.
    if (timeLeft < 1.0f) {
        if (!showAppOpenAd) {
            LoadSceneNow();
            return;
        }
        // Repeats each frame until the scene load is requested, so the callee must tolerate
        // repeated calls.
        if (loadNow) showAppOpenAd();
    }
    // An answer means the advertisement is on its way; only silence runs into the time-out.
    if (!loadNow && zv::Time::time() - startedAt_ >= timeOut) LoadSceneNow();
}

void CountDownSplash::LoadSceneNow() {
    if (loading_) return;
    loading_ = true;
    zv::SceneManager::loadScene(kMainMenuScene);
}

ZV_COMPONENT(CountDownSplash, f) {
    f.field("timeLeft", &CountDownSplash::timeLeft);
    f.field("timeOut", &CountDownSplash::timeOut);
    f.field("countdown", &CountDownSplash::countdown);
    f.field("fadeScript", &CountDownSplash::fadeScript);
}

}  // namespace zorvane

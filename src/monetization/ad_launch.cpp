/*
 * Polls the active scene's name each frame and sets two Global flags once; done_ then turns later
 * frames away.
 */
#include "monetization/ad_launch.hpp"

#include "core/global.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"

namespace zorvane {

void AdLaunch::update() {
    if (done_ || zv::SceneManager::activeSceneName() != "MainMenu") return;
    done_ = true;
    Global::isLaunchAdDisplayed = true;
    Global::isFirstTime = false;
}

ZV_COMPONENT(AdLaunch, f) {}

}  // namespace zorvane

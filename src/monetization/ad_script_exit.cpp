/*
 * Checks on each update whether the menu's exit was clicked and, if so, sets its flag and passes
 * the request to MainMenuController.
 */
#include "monetization/ad_script_exit.hpp"

#include "platform/engine/registry.hpp"
#include "progress/main_menu_controller.hpp"

namespace zorvane {

void AdScriptExit::start() {
    hasShownAdOneTime = false;
    rewardLoaded = false;
}

void AdScriptExit::update() {
    if (!MainMenuController::isExitClicked) return;
    hasShownAdOneTime = true;
    MainMenuController::serveExitRequest();  // a missing panel is skipped there
}

ZV_COMPONENT(AdScriptExit, f) {}

}  // namespace zorvane

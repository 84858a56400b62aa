/*
 * Prepares the shared state before the scene change: the main menu's start routine reads
 * `fromLevelSelection` once, skips its banner delay and clears it.
 */
#include "progress/go_to_main_menu.hpp"

#include "core/global.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

void GoToMainMenu::GoToMenu() {
    Global::currentLevel = 1;
    Global::fromLevelSelection = true;
    zv::SceneManager::loadScene("MainMenu");
}

ZV_COMPONENT(GoToMainMenu, f) {}

ZV_METHODS(GoToMainMenu, m) {
    m.method("GoToMenu", &GoToMainMenu::GoToMenu);
}

}  // namespace zorvane

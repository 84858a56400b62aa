#pragma once
// The button that leaves for the main menu, which then opens on its world panel.

#include "platform/engine/component.hpp"

namespace zorvane {

class GoToMainMenu : public zv::Component {
  public:
    /// Sets Global::currentLevel to 1 and Global::fromLevelSelection, and loads "MainMenu" directly.
    void GoToMenu();
};

}  // namespace zorvane

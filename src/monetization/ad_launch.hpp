#pragma once
// Notes the launch advertisement as done on the first frame the main menu is the active scene
// (Global::isLaunchAdDisplayed set, Global::isFirstTime cleared). Lives with the ad service.

#include "platform/engine/component.hpp"

namespace zorvane {

class AdLaunch : public zv::Component {
  public:
    void update() override;

  private:
    bool done_ = false;
};

}  // namespace zorvane

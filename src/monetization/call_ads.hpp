#pragma once
// Button relays to the ad service and the level controller.

#include "platform/engine/component.hpp"

namespace zorvane {

class CallAds : public zv::Component {
  public:
    void showBanner();      ///< the top banner, on the next frame
    void watchVideo();      ///< the player declines the extra ball
    void watchSkipVideo();  ///< hides the top banner, then shows a loaded skip-level video
};

}  // namespace zorvane

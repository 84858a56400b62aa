#pragma once
// The extra-ball offer's countdown: a ring fills over 100 / `speed` seconds of game time, then the
// rewarded interstitial is asked for, once per panel, and the panel goes.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Image;
}

namespace zorvane {

class GameManager;

class RadialProgress : public zv::Component {
  public:
    zv::Handle<zv::Image> LoadingBar;  ///< the ring (radial fill)
    float speed = 33.4f;               ///< progress units per second of game time

    float currentValue = 0;    ///< counts to 100
    bool videoWatched = true;  ///< the ad has not yet been asked for
    zv::Handle<GameManager> gm;

    void start() override;   ///< finds the level controller and lays out the "rewardTxt" text
    void update() override;  ///< counts down; at 100 asks for the video
};

}  // namespace zorvane

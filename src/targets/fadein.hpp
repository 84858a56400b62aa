#pragma once
// Fades a UI image in from transparent to about 0.95 opacity, in steps of 0.05 every 0.05 s of game
// time, each time its object is shown. One ramp runs at a time: a new one replaces the old.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Image;
}

namespace zorvane {

class Fadein : public zv::Component {
  public:
    zv::Handle<zv::Image> rend;  ///< its image, taken at start

    void start() override;
    void onEnable() override;
    void update() override;
    /// Starts a fade-in ramp now.
    void startFadin();

  private:
    zv::Routine FadeIn();
    int ramp_ = 0;
    bool rampStarted_ = false;
};

}  // namespace zorvane

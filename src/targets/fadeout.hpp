#pragma once
// Fades its object's sprite out linearly over 12 s of game time from when it starts; once faded it
// keeps the last opacity set.

#include "targets/linear_fade.hpp"

namespace zorvane {

class Fadeout : public LinearFade {
  public:
    void start() override { restartFade(12); }
    void update() override;
    /// Starts the fade again now, lasting `fadeTimeInput` seconds.
    void startFading(int fadeTimeInput) { restartFade(fadeTimeInput); }
};

}  // namespace zorvane

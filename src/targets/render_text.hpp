#pragma once
// The warning over the water on the water levels: puts the level's warning into its world text,
// draws it over the level (sorting layer "Foreground", order 50) and fades it out linearly over
// `fadeTime` (10) seconds of game time. Once faded, it keeps the last opacity set, just above 0.

#include "targets/linear_fade.hpp"

namespace zorvane {

class RenderText : public LinearFade {
  public:
    void start() override;
    void update() override;
    /// Starts the fade again now, lasting `fadeTimeInput` seconds.
    void StartFading(int fadeTimeInput) { restartFade(fadeTimeInput); }
};

}  // namespace zorvane

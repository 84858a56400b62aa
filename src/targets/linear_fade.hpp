#pragma once
// The clock of a linear fade-out on game time: from opaque to transparent over `fadeTime` seconds
// from `startTime`. Once the time is up the fade stops changing anything, so the last opacity set
// (just above 0) stays.

#include <optional>

#include "platform/engine/component.hpp"

namespace zorvane {

class LinearFade : public zv::Component {
  public:
    int fadeTime = 10;    ///< seconds of fading
    float startTime = 0;  ///< game time the fade started
    float timeLeft = 0;   ///< seconds of fade remaining, worked out every frame

  protected:
    /// Starts the fade now, lasting `seconds`.
    void restartFade(int seconds);
    /// Works out `timeLeft` for this frame; the opacity to set while the fade runs, else nothing.
    std::optional<float> stepFade();
};

}  // namespace zorvane

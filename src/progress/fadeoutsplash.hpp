#pragma once
// Fades the picture on its object (a sprite or a UI graphic) out over `fadeTime` seconds of game
// time from the moment it starts; afterwards it leaves the picture alone. The splash puts it on a
// cover in front of the logo, so the logo appears.

#include "platform/engine/component.hpp"

namespace zorvane {

class Fadeoutsplash : public zv::Component {
  public:
    float fadeTime = 0.5f;   ///< seconds the fade takes (0.5 when it starts)
    float startTime = 0.0f;  ///< game time the fade began
    float timeLeft = 0.0f;   ///< seconds of the fade still to run

    /// Restarts the fade now with the given duration in seconds.
    void startFading(float fadeTimeInput);

    void start() override;   ///< a 0.5 s fade from now
    void update() override;  ///< opacity = timeLeft / fadeTime while the fade runs

  private:
    void setOpacity(float alpha);
};

}  // namespace zorvane

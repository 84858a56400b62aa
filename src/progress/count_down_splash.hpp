#pragma once
// The splash screen's controller, in the first scene: it counts `timeLeft` down by one every second
// and, once below 1 and the app-open advertisement has answered (`loadNow`), asks the ad service to
// show it. The ad service moves on to the main menu through `LoadSceneNow` when the advertisement
// is closed or fails.
//
// Without an ad service (`showAppOpenAd` empty) there is nothing to wait for: the main menu loads
// once the countdown is below 1. An ad service that never answers does not keep the player on the
// splash: after `timeOut` seconds of game time the main menu loads anyway.

#include <functional>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/routine.hpp"

namespace zv {
class Text;
}

namespace zorvane {

class Fadeoutsplash;

class CountDownSplash : public zv::Component {
  public:
    float timeLeft = 3.0f;                 ///< seconds; decreases by 1 every second
    float timeOut = 8.0f;                  ///< seconds of game time before the splash gives up waiting
    zv::Handle<zv::Text> countdown;        ///< held for the scene; not used for behaviour
    zv::Handle<Fadeoutsplash> fadeScript;  ///< the fade on the same object; held, not used

    /// The splash controller, for the ad service's callbacks.
    static inline zv::Handle<CountDownSplash> instance;
    /// Set by the ad service once the app-open advertisement has loaded or failed to load.
    static inline bool loadNow = false;
    /// The ad service's "show the app-open advertisement" (it ignores the call when none is loaded
    /// or one is showing); empty while no ad service runs.
    static inline std::function<void()> showAppOpenAd;

    /// Loads "MainMenu" directly (once per splash).
    void LoadSceneNow();

    /// Restores the program-start values of the statics (tests).
    static void resetStatics();

    void awake() override;      ///< becomes the instance, starts the countdown, time scale 1
    void update() override;     ///< shows the advertisement when its time has come; the time-out
    void onDestroy() override;  ///< gives up the instance

  private:
    zv::Routine countDown();

    float startedAt_ = 0;
    bool loading_ = false;
};

}  // namespace zorvane

#pragma once
// The in-level controller of the tutorial: starts the level at once (the tutorial panels hidden),
// and its back button hands the way out to the level-end advertising.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class GameManager;

class GamePlayControllerTut : public zv::Component {
  public:
    zv::Handle<zv::Object> pauseBtn;       ///< the in-level pause button
    zv::Handle<zv::Object> replayBtn;      ///< the in-level replay button
    zv::Handle<zv::Object> doneBtn;        ///< the tutorial's confirm button
    zv::Handle<zv::Object> rewardBG;       ///< the dimmer behind the tutorial
    zv::Handle<zv::Object> TutorialPanel;  ///< the tutorial's explanation panel
    zv::Handle<zv::Object> PinchPanel;     ///< the pinch-zoom hint panel
    zv::Handle<GameManager> gm;            ///< the scene's level controller, found when it starts

    /// Confirms the tutorial: hides its panels, shows the in-level buttons and brings up the ball.
    void doneSelected();
    /// Marks the level over with the level selection as the way out; changes no scene itself.
    void GoBack();

    void start() override;  ///< finds the level controller, then confirms the tutorial
};

}  // namespace zorvane

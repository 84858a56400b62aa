#pragma once
// The in-level controller: the pause panel with its time-scale handling, the replay button and the
// sound switch pictures.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class GamePlayController : public zv::Component {
  public:
    zv::Handle<zv::Object> gamePausePanel;  ///< the pause panel
    zv::Handle<zv::Object> pauseBtn;        ///< the in-level pause button
    zv::Handle<zv::Object> replayBtn;       ///< the in-level replay button
    zv::Handle<zv::Object> sound;           ///< picture shown while sound is on
    zv::Handle<zv::Object> mute;            ///< picture shown while sound is off

    /// Pauses in this run of the program; every third pause asks for an interstitial.
    static inline int count = 0;

    /// Replay: counts a try and raises the replay request, which reloads this level next frame.
    void Load(int level);
    /// Pauses: time scale 0, the pause panel up, the in-level buttons hidden.
    void pause();
    /// Resumes: time scale 1, the pause panel down, the in-level buttons back.
    void resume();
    /// Back to the level selection (the try count starts afresh).
    void GoBack();
    /// Back to the level selection, keeping the try count and the skip offer.
    void GoToMain();
    /// Switches sound on ("SOUND" = 1).
    void Sound();
    /// Switches sound off ("SOUND" = 0); the click is still heard.
    void Mute();

    void awake() override;  ///< asks for 60 frames per second
    void start() override;  ///< shows the picture of the stored switch ("SOUND" = 1 when absent)
    /// The gamepad's start button or the P key pauses, and resumes again, as the buttons do.
    void update() override;

  private:
    void showSwitch(bool on);
};

}  // namespace zorvane

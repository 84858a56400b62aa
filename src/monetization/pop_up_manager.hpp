#pragma once
// The popups of a level's rewarded journeys: the skip-level button and its popup, raised once per
// level scene when the try budget has run out, and the continue popup. It creates them from their
// templates as its own children; the static handles let the level controller and the ad service
// reach them, and read as empty once their scene is gone.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"

namespace zorvane {

class PopUpManager : public zv::Component {
  public:
    std::string skipButton = "skip_button";             ///< template of the skip-level button
    std::string watchVideoPopUp = "skip_popup";         ///< template of the skip-level popup
    std::string continueVideoPopUp = "continue_popup";  ///< template of the continue popup

    bool skipActive = false;         ///< this scene has raised the skip button
    bool continuePopActive = false;  ///< this scene has shown the continue popup

    static inline zv::Handle<zv::Object> skipbtn;           ///< the skip-level button
    static inline zv::Handle<zv::Object> watchVideoPup;     ///< the skip-level offer popup
    static inline zv::Handle<zv::Object> continueVideoPup;  ///< the continue-video popup

    // Buttons
    void skipBtnClick();              ///< opens the skip popup
    void closePopUp();                ///< closes the skip popup; the skip button comes back
    void watchRewardVideo();          ///< asks for the video that skips the level
    void watchContinueRewardVideo();  ///< shows the video of the continue offer

    void start() override;   ///< creates the hidden continue popup
    void update() override;  ///< raises the skip button once, shows the continue popup once

  private:
    zv::Object* create(const std::string& templateName);
};

}  // namespace zorvane

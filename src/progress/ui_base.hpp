#pragma once
// Entry and exit animation of a UI panel. Each group slides its elements in from `distance` away
// (up, down, left or right), fades them in (their images, texts and sprites), or scales them up;
// the exit slides and fades them out and then hides the panel, which puts the elements back so
// that the next enable animates in again.
//
// The panel animates in every time it is enabled. Positions are the elements' local positions
// (a UI element's anchored position), so `distance` is in canvas units. Panels animate on real
// time: the pause panel opens while the game's time stands still.

#include "platform/engine/routine.hpp"
#include "platform/tween/ease.hpp"
#include "progress/common_ui_actions.hpp"
#include "progress/ui_element_set.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class UIBase : public CommonUIActions {
  public:
    UiElementSet topElements;                      ///< slide in from above
    UiElementSet bottomElements;                   ///< slide in from below
    UiElementSet leftElements;                     ///< slide in from the left
    UiElementSet rightElements;                    ///< slide in from the right
    UiElementSet onlyFadeElements;                 ///< fade only, no motion
    UiElementSet AnimElements;                     ///< pulse endlessly while `IsScaleAnim` is set
    UiElementSet scaleElements;                    ///< grow from scale 0 on entry
    zv::Ease momentEaseIn = zv::Ease::OutBack;     ///< easing of the entry
    zv::Ease momentEaseOut = zv::Ease::OutBounce;  ///< easing of the exit
    float outDelay = 0.1f;                         ///< seconds before the exit fades start
    bool needFade = true;                          ///< fade pictures and texts at all
    bool IsScaleAnim = false;                      ///< pulse `AnimElements`

    /// Plays the entry animation (also run each time the panel is enabled).
    void TweenInAllElements();
    /// Plays the exit animation; the panel hides itself when it is over.
    void TweenOutAllElements();
    /// Starts the endless pulse of `AnimElements` (only when `IsScaleAnim` is set).
    void ScaleLoopObjects();
    /// Stops every animation of the `AnimElements`.
    void StopScaleLoopObjects();
    /// Puts the directional elements back where they belong and hides the panel (end of the exit).
    void OnCompleteTween();

    /// Seconds from `TweenOutAllElements` to the panel being hidden: the sum of the groups' `time`
    /// over the groups that have elements (directional and fade-only), plus 0.2 s.
    float exitDuration() const;

    void onEnable() override;
    void onDisable() override;  ///< an exit cut short by a hide still puts the elements back

  private:
    zv::Routine hideAfterExit(float seconds);
    void putElementsBack();
    int exitRoutine_ = 0;
    bool exitPending_ = false;
    void fadeIn(zv::Object& element, float delay, float duration);
    void fadeOut(zv::Object& element, float duration);
};

}  // namespace zorvane

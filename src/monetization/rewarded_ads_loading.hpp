#pragma once
// The status panel of the skip-level popup: what the ad service tells the player about the video
// that would skip the level. It becomes the loader of skip requests when it starts, which is when
// the popup is first shown.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
class Text;
}  // namespace zv

namespace zorvane {

class RewardedAdsLoading : public zv::Component {
  public:
    zv::Handle<zv::Text> WatchAdText;      ///< the popup's status text
    zv::Handle<zv::Object> closeBtn;       ///< the popup's close button
    zv::Handle<zv::Object> watchVideoBtn;  ///< the watch button (the code leaves it alone)

    static inline zv::Handle<RewardedAdsLoading> instance;  ///< the loader of skip requests

    void AdLoaded();          ///< the video is there: show it; "Watch Ad Now"
    void SkippingLevel();     ///< "Skipping Current Level..."
    void AdFailedToLoaded();  ///< "sorry Ad Not Availabel"; the video did not come
    void RewardSkipped();     ///< the video was closed early: "Rewarded Ad Skipped..."

    void start() override;  ///< becomes the loader of skip requests
};

}  // namespace zorvane

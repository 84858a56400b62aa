/*
 * Forwards button presses to AdScript or the current GameManager and keeps no state of its own;
 * the table at the end registers the handlers under their string names.
 */
#include "monetization/call_ads.hpp"

#include "core/game_manager.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

void CallAds::showBanner() {
    AdScript::call(&AdScript::invokeBanner);
}

void CallAds::watchVideo() {
    // Without a live GameManager the press does nothing.
    if (GameManager* gm = GameManager::instance.get()) gm->skipRewardVideo();
}

void CallAds::watchSkipVideo() {
    AdScript::call(&AdScript::hideAdmobBanner);
    AdScript::call(&AdScript::watchSkipLevelRewardVideo);
}

ZV_COMPONENT(CallAds, f) {}

ZV_METHODS(CallAds, m) {
    m.method("showBanner", &CallAds::showBanner);
    m.method("watchVideo", &CallAds::watchVideo);
    m.method("watchSkipVideo", &CallAds::watchSkipVideo);
}

}  // namespace zorvane

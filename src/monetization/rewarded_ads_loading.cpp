/*
 * Turns the ad service's reports on the skip-level video into a status text and, after a failure
 * or an early close, into the state Rewared_Video_InCompleted. The instance that started last is
 * the one callers reach.
 */
#include "monetization/rewarded_ads_loading.hpp"

#include "core/game_manager.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/text.hpp"

namespace zorvane {

namespace {
// A panel without a text drops the message, but the state changes still happen.
void say(const zv::Handle<zv::Text>& t, const char* s) {
    if (t) t->text = s;
}
}  // namespace

void RewardedAdsLoading::start() {
    instance = this;
}

void RewardedAdsLoading::AdLoaded() {
    // The video is requested as soon as it has loaded, without another press.
    AdScript::call(&AdScript::watchSkipLevelRewardVideo);
    say(WatchAdText, "Watch Ad Now");
}

void RewardedAdsLoading::SkippingLevel() {
    say(WatchAdText, "Skipping Current Level...");
}

void RewardedAdsLoading::AdFailedToLoaded() {
    say(WatchAdText, "sorry Ad Not Availabel");
    GameManager::gameState = GameState::Rewared_Video_InCompleted;
}

void RewardedAdsLoading::RewardSkipped() {
    if (closeBtn) closeBtn->setActive(true);
    say(WatchAdText, "Rewarded Ad Skipped...");
    GameManager::gameState = GameState::Rewared_Video_InCompleted;
}

ZV_COMPONENT(RewardedAdsLoading, f) {
    f.field("WatchAdText", &RewardedAdsLoading::WatchAdText);
    f.field("closeBtn", &RewardedAdsLoading::closeBtn);
    f.field("watchVideoBtn", &RewardedAdsLoading::watchVideoBtn);
}

}  // namespace zorvane

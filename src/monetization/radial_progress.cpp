/*
 * Fills the ring from elapsed game time and, once the count has passed 100, asks AdScript for the
 * rewarded interstitial and hides the reward canvas. GameManager::gameState gates it: update does
 * nothing in the state Rewared_Video_Started, which it sets itself just before asking.
 */
#include "monetization/radial_progress.hpp"

#include "core/game_manager.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace zorvane {

void RadialProgress::start() {
    gm = zv::findObjectOfType<GameManager>();
    zv::Object* label = zv::findWithTag("rewardTxt");
    // Only the text layout is skipped without a label; the countdown still runs.
    if (!label) return;
    if (auto* rt = label->getComponent<zv::RectTransform>()) {
        rt->sizeDelta = {384, 106};
        rt->setAnchoredPosition({0, 188});
    }
    if (auto* text = label->getComponent<zv::Text>()) {
        text->horizontalOverflow = zv::HorizontalWrapMode::Wrap;
        text->fontSize = 25;
        text->lineSpacing = 0.85f;
        text->text = "Ball is Ready to be Granted, Rewarded Ad Showing...";
    }
}

void RadialProgress::update() {
    if (GameManager::gameState == GameState::Rewared_Video_Started) return;
    // At the default speed a frame of 0.02 s adds 0.668, so filling takes about 3 seconds (100 /
    // 33.4).
    if (currentValue < 100) currentValue += speed * zv::Time::deltaTime();
    if (LoadingBar) LoadingBar->fillAmount = currentValue / 100;
    if (currentValue > 100 && videoWatched) {
        // Cleared before asking, so that no second request follows when gameState later changes
        // again.
        videoWatched = false;
        GameManager::gameState = GameState::Rewared_Video_Started;
        AdScript::call(&AdScript::ShowRewardedInterstitialAd);
        if (GameManager* g = gm.get())
            if (g->rewardCanvas) g->rewardCanvas->setActive(false);
    }
}

ZV_COMPONENT(RadialProgress, f) {
    f.field("LoadingBar", &RadialProgress::LoadingBar);
    f.field("speed", &RadialProgress::speed);
}

}  // namespace zorvane

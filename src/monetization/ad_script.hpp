#pragma once
// The ad service: the one object through which every advertisement goes. Created with the splash
// scene, it survives every later scene change and owns every advertisement object: the top banner,
// the medium rectangle, one interstitial, the latest rewarded ad, one rewarded interstitial and one
// app-open ad. Menus, the level controller and the splash call its operations; it answers through
// its static flags, GameManager::gameState and calls into the splash timer. Once a frame it also
// carries out the level-end advertising and the replay request that the level flow raises through
// GameScript.
//
// Before the network has started there are no advertisement objects: banner operations and shows
// do nothing. Every delayed call here runs on game time and is owned by the ad service, so it
// survives scene changes and stands still during a pause.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_objects.hpp"
#include "platform/ads/ad_types.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class GameManager;

class RewardedAdsLoading;

class AdScript : public zv::Component {
  public:
    // Unit identifiers, set in the scene that holds the ad service.
    std::string admobBannerID;                                        ///< the top banner
    std::string mediumBannerId;                                       ///< the medium rectangle
    zv::AdPosition rectBannerPosition = zv::AdPosition::BottomRight;  ///< where the medium rectangle sits
    std::string admobInitID;                                          ///< the interstitial
    std::string skipLeveladmobRewardedID;                             ///< the rewarded ad that skips a level
    std::string ballUnlockID;                        ///< the rewarded ad that unlocks a ball skin
    std::string canUnlockID;                         ///< the rewarded ad that unlocks a can skin
    std::string slingUnlockID;                       ///< the rewarded ad that unlocks a slingshot skin
    std::string getBalladmobRewardedInterstitialID;  ///< the rewarded interstitial of the extra ball
    std::string appOpenAdAdmobID;                    ///< the app-open ad
    bool testMode =
        false;  ///< every unit identifier is replaced by the network's test identifier of its format

    // Advertisement objects and working state.
    std::unique_ptr<zv::BannerView> bannerView;          ///< the top banner, made once after start-up
    std::unique_ptr<zv::BannerView> bannerViewM;         ///< the medium rectangle, made once after start-up
    std::unique_ptr<zv::InterstitialAd> interstitial;    ///< replaced on each load retry
    int _numberOfLoadTry = 0;                            ///< failed interstitial loads since the last show
    std::unique_ptr<zv::RewardedAd> rewardedAd;          ///< the latest rewarded request's
    zv::Handle<RewardedAdsLoading> rewardedAdsLoading1;  ///< its status panel; none for shop requests
    std::function<void()> GrantReward, FailReward;       ///< its reward callbacks (shop requests only)
    bool rewardGiven = false;  ///< the video in progress paid out and its close is not yet judged
    std::shared_ptr<zv::RewardedInterstitialAd> rewardedInterstitialAd;  ///< a loaded one, or none
    /// The extra-ball video just dismissed, kept until its close is judged: a reward may still come.
    std::shared_ptr<zv::RewardedInterstitialAd> dismissedRewardedInterstitial;
    std::shared_ptr<zv::AppOpenAd> apOpenAd;  ///< a loaded one, or none once used
    bool isShowingAd = false;                 ///< the app-open ad is on screen
    bool hasShownAdOneTime = false;           ///< this level visit's level-end advertising is done
    bool hasShownReplayAd = false;            ///< this level visit's replay request is done
    float currentAdDisplayTime = 0;           ///< game time of the last interstitial attempt

    static inline zv::Handle<AdScript> instance;  ///< the live ad service
    static inline zv::Handle<GameManager> gm;     ///< the current scene's level controller, or none
    /// A rewarded interstitial is loaded, so the extra ball may be offered.
    static inline bool rewardLoaded = false;
    /// The rewarded video in progress is the extra-ball video.
    static inline bool hideSkipRewardBtn = false;
    /// The rewarded video in progress pays out into the level being played (a ball).
    static inline bool continueReward = false;

    /// Restores the program-start values of the statics (tests and the headless runner).
    static void resetFlags();
    /// Calls `op` on the live ad service; nothing when there is none (a screen tested alone).
    template <class... A>
    static void call(void (AdScript::*op)(A...), A... args) {
        if (AdScript* a = instance.get()) (a->*op)(args...);
    }

    // ---- Banners ----
    void showAdmobBanner();   ///< shows the top banner
    void ShowBannerAdmob();   ///< shows the top banner
    void hideAdmobBanner();   ///< hides the top banner
    void HideBanner();        ///< hides the top banner
    void invokeBanner();      ///< shows the top banner from a delayed call of 0 s
    void ShowMediumBanner();  ///< shows the medium rectangle
    void HideMediumBanner();  ///< hides the medium rectangle

    // ---- Interstitials ----
    /// Stamps the attempt; shows the interstitial if loaded, else reveals the result panel's buttons.
    void showInterstitialAd();
    /// Stamps the attempt; shows the interstitial if loaded.
    void showGoogleInterstetial();
    void showAdmobInterstitial();  ///< shows the interstitial if loaded
    void AdmobInterstitial();      ///< shows the interstitial if loaded

    // ---- App-open, rewarded ----
    /// Shows the loaded app-open ad (nothing when none is loaded or one is on screen).
    void ShowAppOpenAd();
    /// Starts a rewarded request: the unit chosen by `name` ("ball", "can", "sling", or "" for the skip).
    void RequestRewarded(zv::Handle<RewardedAdsLoading> loader, bool forBallReward, const std::string& name,
                         std::function<void()> grantReward, std::function<void()> failReward);
    /// Shows the loaded rewarded interstitial (the extra ball); nothing when none is loaded.
    void ShowRewardedInterstitialAd();
    bool isRewardedInterstitialAvailable() const { return rewardedInterstitialAd != nullptr; }

    /// Clears the per-visit flags on the next frame (a delayed call of 0 s).
    void resetData();
    void invokeReset();  ///< clears hasShownAdOneTime and hasShownReplayAd

    // ---- The rewarded journeys' steps that the handlers above call ----
    /// Resets the try counter and the skip offer; shows the skip-level video when one is loaded.
    void watchSkipLevelRewardVideo();
    /// The rewarded ad of the extra ball or the continue offer answered: show it or give up.
    void WatchRewardedVideoForBall();
    /// The player watched a rewarded video to the end (no shop callback set).
    void CompleteMethod(bool completed);
    /// The close judgement, 1.5 s after a rewarded video closed.
    void AdClosedInvoke();
    /// The continue offer's watch button: shows an already loaded rewarded ad that pays into the level.
    void watchContinueRewardedVideo();
    /// A rewarded request with the skip popup's loader and no callbacks (no part of the game calls it).
    void watchRewardVideo(bool forBallReward);
    /// The skip reward: the level counts as passed (0 stars when it had no record) and the next
    /// level loads through the overlay.
    void SkippingLevel();

    void awake() override;   ///< test identifiers; the second copy removes itself; starts the network
    void start() override;   ///< finds the level controller; clears the per-visit flags
    void update() override;  ///< the per-frame step (ad_script.cpp)
    void onDestroy() override;

  private:
    void initializationComplete(const zv::AdapterStatusMap& adapters);
    void requestAndLoadInterstitialAd();
    void loadRewardedInterstitialAd();
    void loadAppOpenAd();
    void failedToInitOpenAd();
    void levelEndStep();
    void updateAdInterval();
    bool showInterstitialIfLoaded();
    bool live_ = false;  // this copy is the ad service (a second copy is being removed)
};

}  // namespace zorvane

/*
 * Drives the advertising through chains of callbacks. awake() starts the network, whose answer
 * creates or requests the preloaded formats, while a rewarded ad is made per request by
 * RequestRewarded. Both rewarded formats share rewardGiven, continueReward and FailReward, and
 * AdClosedInvoke reads them some time after a close to decide who hears of a loss. Callbacks given
 * to the static load functions hold a handle and test it, while handlers on the ads owned through
 * unique_ptr capture this. Beside these chains, update() polls the Global and GameScript flags for
 * the skip offer, the level end and a replay.
 */
#include "monetization/ad_script.hpp"

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "monetization/pop_up_manager.hpp"
#include "monetization/rewarded_ads_loading.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/ads/house_copy.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/method_registry.hpp"
#include "progress/count_down_splash.hpp"
#include "progress/game_script.hpp"
#include "progress/menuctrl.hpp"
#include "progress/progress_rules.hpp"
#include "progress/scene_loader.hpp"
#include "text/messages.hpp"

namespace zorvane {

namespace {

constexpr float kCloseJudgement = 1.5f;  // seconds after a rewarded close before it is judged
constexpr float kSkipDelay = 1.5f;       // seconds from a skip reward to the next level
constexpr float kOpenAdRetreat = 1.0f;   // seconds after a failed app-open load before the menu
constexpr int kInterstitialRetries = 3;  // immediate reloads after failed interstitial loads

// An empty handle is passed over, so callers need not check each button themselves.
void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}
// An empty handle counts as not showing, so showInterstitialAd can test gameFailed without a check
// of its own.
bool showing(const zv::Handle<zv::Object>& o) {
    return o && o->activeSelf();
}

void log(const std::string& line) {
    zv::Log::info(line);
}

// The house network's words come from the catalogue, in the order of zv::HouseText.
static_assert(static_cast<int>(MessageId::HouseAdTag) - static_cast<int>(MessageId::HouseForestTitle) ==
                  static_cast<int>(zv::HouseText::AdTag),
              "the catalogue's house-ad rows follow zv::HouseText");
// The HouseText value is used as an offset from HouseForestTitle: value 0 gives that row itself,
// value 2 the second row after it. Both lists must therefore keep the same order. The assertion
// above compares only the distance to AdTag, so two rows swapped between the ends would still
// compile.
std::string houseAdWords(zv::HouseText id) {
    return localized(
        static_cast<MessageId>(static_cast<int>(MessageId::HouseForestTitle) + static_cast<int>(id)));
}

}  // namespace

// Only statics are reset; members of a living service, such as _numberOfLoadTry or a loaded ad,
// keep their values. With instance empty, call() does nothing until another awake() fills it.
void AdScript::resetFlags() {
    instance.reset();
    gm.reset();
    rewardLoaded = false;
    hideSkipRewardBtn = false;
    continueReward = false;
}

// ---------------------------------------------------------------------------------------------
// Creation and start-up

void AdScript::awake() {
    // The test identifiers go in before initialize() is called, because the later load calls read
    // these members when they create their ads. With testMode set, the ball, can, sling and skip
    // requests all use the same rewarded test unit.
    if (testMode) {
        admobBannerID = mediumBannerId = zv::AdNetwork::testUnitId(zv::AdFormat::Banner);
        admobInitID = zv::AdNetwork::testUnitId(zv::AdFormat::Interstitial);
        skipLeveladmobRewardedID = ballUnlockID = canUnlockID = slingUnlockID =
            zv::AdNetwork::testUnitId(zv::AdFormat::Rewarded);
        getBalladmobRewardedInterstitialID = zv::AdNetwork::testUnitId(zv::AdFormat::RewardedInterstitial);
        appOpenAdAdmobID = zv::AdNetwork::testUnitId(zv::AdFormat::AppOpen);
    }
    // A second copy leaves here before live_ is set, so its onDestroy returns at once and clears
    // neither instance nor the splash hook, which belong to the first copy. It also never reaches
    // the network start below.
    if (instance && instance.get() != this) {
        zv::Object::destroy(&object());
        return;
    }
    live_ = true;
    instance = this;
    zv::Object::dontDestroyOnLoad(object());
    zv::setHouseAdCopy(houseAdWords);
    // The hook looks up instance when it is called instead of capturing this, so it does nothing
    // once the service is gone.
    CountDownSplash::showAppOpenAd = [] {
        if (instance) instance->ShowAppOpenAd();
    };
    // The network answers through a callback that may come after this object has been destroyed.
    // The handle can be tested then, where a raw pointer would dangle.
    zv::Handle<AdScript> self(this);
    zv::AdNetwork::get().initialize([self](const zv::AdapterStatusMap& adapters) {
        if (self) self->initializationComplete(adapters);
    });
}

void AdScript::onDestroy() {
    if (!live_) return;
    if (instance.get() == this) instance.reset();
    CountDownSplash::showAppOpenAd = nullptr;
}

// The banners and the interstitial first exist from here on; until then their pointers are null,
// which is why the show and hide operations test them. Adapter states are only logged, so one that
// is not ready does not hold back the loads. No rewarded ad is requested here, since its unit
// depends on the later request.
void AdScript::initializationComplete(const zv::AdapterStatusMap& adapters) {
    log("initialized....admob");
    for (const auto& [name, state] : adapters)
        log("Adapter: " + name + (state == 1 ? " is initialized." : " not ready."));
    loadAppOpenAd();
    bannerView =
        std::make_unique<zv::BannerView>(admobBannerID, zv::BannerSize::Standard, zv::AdPosition::Top);
    bannerView->load();
    requestAndLoadInterstitialAd();
    // The banner is hidden right after its load is requested, so it is prepared but stays off the
    // screen until showAdmobBanner. The medium rectangle below is treated the same way.
    bannerView->hide();
    bannerViewM =
        std::make_unique<zv::BannerView>(mediumBannerId, zv::BannerSize::MediumRectangle, rectBannerPosition);
    bannerViewM->load();
    bannerViewM->hide();
    loadRewardedInterstitialAd();
}

void AdScript::start() {
    // The handle may still be empty here when no level controller exists yet; update() looks again
    // on each frame while it is.
    gm = GameManager::instance;
    hasShownAdOneTime = false;
    hasShownReplayAd = false;
}

// ---------------------------------------------------------------------------------------------
// Banners

void AdScript::showAdmobBanner() {
    if (bannerView) bannerView->show();
}
void AdScript::ShowBannerAdmob() {
    showAdmobBanner();
}
void AdScript::hideAdmobBanner() {
    if (bannerView) bannerView->hide();
}
void AdScript::HideBanner() {
    hideAdmobBanner();
}
void AdScript::invokeBanner() {
    invoke("showAdmobBanner", 0.0f, [this] { showAdmobBanner(); });
}
void AdScript::ShowMediumBanner() {
    if (bannerViewM) bannerViewM->show();
}
void AdScript::HideMediumBanner() {
    if (bannerViewM) bannerViewM->hide();
}

// ---------------------------------------------------------------------------------------------
// Interstitial

void AdScript::requestAndLoadInterstitialAd() {
    // The old object goes with its handlers and any answer still on its way.
    interstitial = std::make_unique<zv::InterstitialAd>(admobInitID);
    interstitial->onLoaded = [] { log("HandleAdLoaded event received"); };
    interstitial->onFailedToLoad = [this](const zv::AdError&) {
        // Up to three immediate retries; the count returns to 0 only when one is shown, so after
        // four failures in a row interstitials stay away for the rest of the run.
        if (++_numberOfLoadTry <= kInterstitialRetries) requestAndLoadInterstitialAd();
    };
    interstitial->onOpening = [] { log("HandleAdOpened event received"); };
    interstitial->onClosed = [this] {
        log("HandleAdClosed event received");
        // The same object is loaded again with its handlers in place, so the next interstitial is
        // requested as soon as this one closes. A failure of that load is counted by
        // onFailedToLoad like one at start-up.
        if (interstitial) interstitial->load();
    };
    interstitial->load();
}

// The other interstitial operations all show through here. Clearing the count after a show renews
// the retries: if it stood at 2, the next failures count 1, 2 and 3 and each starts a new load,
// and a fourth stops.
bool AdScript::showInterstitialIfLoaded() {
    if (!interstitial || !interstitial->isLoaded()) return false;
    interstitial->show();
    _numberOfLoadTry = 0;
    return true;
}

// currentAdDisplayTime is stamped on each attempt, Global::lastAdDisplayTime only on a show. After
// a show at 10 s and an attempt at 40 s with nothing loaded, they hold 40 and 10. The two fail
// buttons are revealed only while the gameFailed panel is showing.
void AdScript::showInterstitialAd() {
    currentAdDisplayTime = zv::Time::time();
    if (showInterstitialIfLoaded()) {
        Global::lastAdDisplayTime = currentAdDisplayTime;
        return;
    }
    // No advertisement: the result panel's buttons come up at once.
    if (GameManager* g = gm.get()) {
        setShown(g->retry, true);
        setShown(g->menu, true);
        if (showing(g->gameFailed)) {
            setShown(g->failMenu, true);
            setShown(g->failRetry, true);
        }
    }
}

void AdScript::showGoogleInterstetial() {
    currentAdDisplayTime = zv::Time::time();
    if (showInterstitialIfLoaded()) Global::lastAdDisplayTime = currentAdDisplayTime;
}

void AdScript::showAdmobInterstitial() {
    showInterstitialIfLoaded();
}
void AdScript::AdmobInterstitial() {
    showInterstitialIfLoaded();
}

// ---------------------------------------------------------------------------------------------
// Rewarded interstitial (the extra ball)

void AdScript::loadRewardedInterstitialAd() {
    zv::Handle<AdScript> self(this);
    zv::RewardedInterstitialAd::load(
        getBalladmobRewardedInterstitialID,
        [self](std::shared_ptr<zv::RewardedInterstitialAd> ad, const zv::AdError* error) {
            if (!self || error || !ad) return;  // a failed load is not retried: no extra ball this run
            AdScript& s = *self;
            // rewardLoaded follows the ad held in rewardedInterstitialAd: it goes up when a load
            // succeeds and down again when that ad is dismissed or fails to present.
            rewardLoaded = true;
            log("rewarded int");
            s.rewardedInterstitialAd = ad;
            ad->onFailedToPresent = [self](const zv::AdError&) {
                if (!self) return;
                self->rewardedInterstitialAd.reset();
                rewardLoaded = false;
                // A failed presentation ends the attempt here, without the delayed judgement that
                // onDismissed schedules, so the promise of a ball is withdrawn and the incomplete
                // state set at once.
                if (continueReward) {
                    continueReward = false;
                    GameManager::gameState = GameState::Rewared_Video_InCompleted;
                }
            };
            ad->onDismissed = [self] {
                if (!self) return;
                // The reward may arrive a moment after the dismissal: the video stays alive until
                // its close has been judged.
                self->dismissedRewardedInterstitial = std::move(self->rewardedInterstitialAd);
                // The slot has just been emptied by the move, so the next load can fill it without
                // releasing the dismissed ad. rewardLoaded stays false until that load succeeds.
                rewardLoaded = false;
                self->loadRewardedInterstitialAd();
                log("ad closed...");
                // The judgement runs first and the dismissed ad is released after it. If the video
                // closes at 20.0 s of game time and the reward arrives at 20.6 s, the check at
                // 21.5 s finds rewardGiven set and counts the video as won.
                self->invoke("AdClosedInvoke", kCloseJudgement, [s = self] {
                    if (!s) return;
                    s->AdClosedInvoke();
                    s->dismissedRewardedInterstitial.reset();
                });
            };
        });
}

void AdScript::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    // Both flags go up before show(), so that a failed presentation finds continueReward set and
    // can report the incomplete video.
    hideSkipRewardBtn = true;
    continueReward = true;
    zv::Handle<AdScript> self(this);
    // Keep the object for the show: its dismissal drops the service's reference.
    std::shared_ptr<zv::RewardedInterstitialAd> ad = rewardedInterstitialAd;
    ad->show([self] {
        log("Grant Ball now To User...");
        GameManager::gameState = GameState::RewardedBall;
        if (self) self->rewardGiven = true;
    });
    GameManager::gameState = GameState::Rewared_Video_Started;
}

// ---------------------------------------------------------------------------------------------
// Rewarded ad

void AdScript::RequestRewarded(zv::Handle<RewardedAdsLoading> loader, bool forBallReward,
                               const std::string& name, std::function<void()> grantReward,
                               std::function<void()> failReward) {
    // The request is stored in members before the ad is created, because the handlers below read
    // those members when they fire. A new request therefore replaces the receiver and the
    // callbacks of the one before.
    rewardedAdsLoading1 = std::move(loader);
    hideSkipRewardBtn = continueReward = forBallReward;
    GrantReward = std::move(grantReward);
    FailReward = std::move(failReward);

    std::string unit;
    if (name == "ball")
        unit = ballUnlockID;
    else if (name == "can")
        unit = canUnlockID;
    else if (name == "sling")
        unit = slingUnlockID;
    else if (name.empty() && !forBallReward)
        unit = skipLeveladmobRewardedID;

    rewardedAd = std::make_unique<zv::RewardedAd>(unit);
    // A failure goes to one receiver, chosen in the same order as in onLoaded: FailReward if set,
    // else the ball path, else the status panel. After a failed load on the ball path,
    // WatchRewardedVideoForBall finds no loaded ad and sets the incomplete state.
    auto failed = [this](const zv::AdError&) {
        if (FailReward)
            FailReward();
        else if (continueReward)
            WatchRewardedVideoForBall();
        else if (RewardedAdsLoading* l = rewardedAdsLoading1.get())
            l->AdFailedToLoaded();
    };
    rewardedAd->onLoaded = [this] {
        // Cleared on each load, so that an earlier video's payout is not taken for this one's. A
        // request with FailReward or for a ball then goes straight on to its show; otherwise the
        // panel is told and the ad waits, loaded, until one of the watch methods shows it.
        rewardGiven = false;
        log("HandleRewardedAdLoaded event received");
        if (FailReward)
            rewardedAd->show();
        else if (continueReward)
            WatchRewardedVideoForBall();
        else if (RewardedAdsLoading* l = rewardedAdsLoading1.get())
            l->AdLoaded();
    };
    rewardedAd->onFailedToLoad = failed;
    rewardedAd->onOpening = [] { log("HandleRewardedAdOpening event received"); };
    rewardedAd->onFailedToShow = failed;
    rewardedAd->onUserEarnedReward = [this] {
        // Records the payout for AdClosedInvoke, which would otherwise treat the close as a lost
        // reward.
        rewardGiven = true;
        log("Reward Given...");
        if (GrantReward)
            GrantReward();
        else
            CompleteMethod(true);
    };
    rewardedAd->onClosed = [this] {
        log("Rewarded Ad Closed...");
        // The wait lets a reward event that comes just after the close still count; judging at
        // once could report a loss for a video watched to the end.
        invoke("AdClosedInvoke", kCloseJudgement, [this] { AdClosedInvoke(); });
    };
    rewardedAd->load();
}

void AdScript::watchSkipLevelRewardVideo() {
    // Both are reset even when no video is loaded. They belong together: from level 1 up, a
    // noOfTries left at or above retryCount would make update() raise isSkipActive again on the
    // next frame.
    Global::noOfTries = 0;
    Global::isSkipActive = false;
    if (!rewardedAd || !rewardedAd->isLoaded()) return;
    // continueReward must be false before the reward arrives, or CompleteMethod would pay out a
    // ball instead of skipping the level.
    hideSkipRewardBtn = continueReward = false;
    GameManager::gameState = GameState::Rewared_Video_Started;
    rewardedAd->show();
}

void AdScript::WatchRewardedVideoForBall() {
    // This runs for both answers to a ball request, loaded and failed, and tells them apart by the
    // state of the ad. Giving up clears continueReward and sets the incomplete state, so that the
    // level is not left waiting for a video.
    if (!rewardedAd) {
        continueReward = false;
        GameManager::gameState = GameState::Rewared_Video_InCompleted;
        return;
    }
    log("Called here admob...");
    if (rewardedAd->isLoaded()) {
        rewardedAd->show();
        hideSkipRewardBtn = continueReward = true;
        GameManager::gameState = GameState::Rewared_Video_Started;
    } else {
        continueReward = false;
        GameManager::gameState = GameState::Rewared_Video_InCompleted;
    }
}

void AdScript::CompleteMethod(bool /*completed*/) {
    // continueReward tells the two payouts apart. A ball is handed over through gameState alone,
    // while a skip is scheduled from the moment of the reward: one earned at 30.0 s of game time
    // moves on at 31.5 s.
    if (continueReward) {
        GameManager::gameState = GameState::RewardedBall;
        log("ball rewarded");
        return;
    }
    // A skip-level video: its status panel says so and the level is skipped a moment later.
    if (RewardedAdsLoading* l = rewardedAdsLoading1.get()) l->SkippingLevel();
    HideMediumBanner();
    invoke("SkippingLevel", kSkipDelay, [this] { SkippingLevel(); });
}

void AdScript::SkippingLevel() {
    auto hide = [](const zv::Handle<zv::Object>& o) {
        if (o) o->setActive(false);
    };
    hide(PopUpManager::skipbtn);
    hide(PopUpManager::watchVideoPup);
    // A skipped level counts as passed, so the next one opens; stars won before are kept.
    const std::string key = getLevelKey(Global::currentLevel);
    // getInt falls back to 0, so a level with no record gets a 0 written and has an entry from
    // then on. A stored 2 fails the test and stays 2.
    if (zv::Prefs::getInt(key, 0) <= 0) zv::Prefs::setInt(key, 0);
    hide(PopUpManager::continueVideoPup);
    Global::isContinuePopActive = false;
    menuctrl::enterNextLevel();
}

void AdScript::watchContinueRewardedVideo() {
    // Without a loaded ad the method returns before touching anything, so gameState,
    // continueReward and the display time keep their values.
    if (!rewardedAd || !rewardedAd->isLoaded()) return;
    rewardedAd->show();
    Global::lastAdDisplayTime = zv::Time::time();
    continueReward = true;
    GameManager::gameState = GameState::Rewared_Video_Started;
}

void AdScript::watchRewardVideo(bool forBallReward) {
    log("Called here...");
    GameManager::gameState = GameState::Rewared_Video_Started;
    RequestRewarded(rewardedAdsLoading1, forBallReward, "", nullptr, nullptr);
}

void AdScript::AdClosedInvoke() {
    // A win needs only its flag cleared, since the reward handler has already paid out. A loss
    // goes to the first receiver that applies: FailReward, then the level while continueReward is
    // set, then the status panel.
    if (rewardGiven) {
        rewardGiven = false;
        log("Reward Given...");
    } else {
        log("Reward Lost...");
        if (FailReward) {
            FailReward();
        } else if (continueReward) {
            log("VideoIncomplete Lost...");
            if (GameManager* g = GameManager::instance.get()) g->FailedToShowVideo();
            continueReward = false;
            GameManager::gameState = GameState::Rewared_Video_InCompleted;
        } else if (RewardedAdsLoading* l = rewardedAdsLoading1.get()) {
            l->RewardSkipped();
        }
    }
    log("HandleRewardedAdClosed event received");
}

// ---------------------------------------------------------------------------------------------
// App-open ad

void AdScript::loadAppOpenAd() {
    zv::Handle<AdScript> self(this);
    zv::AppOpenAd::load(appOpenAdAdmobID, zv::AdOrientation::LandscapeLeft,
                        [self](std::shared_ptr<zv::AppOpenAd> ad, const zv::AdError* error) {
                            if (!self) return;
                            if (error || !ad) {
                                // The retreat is delayed by 1 s of game time and owned by the
                                // service. Both outcomes end with loadNow raised, at once on
                                // success and after this wait on failure.
                                self->invoke("failedToInitOpenAd", kOpenAdRetreat, [self] {
                                    if (self) self->failedToInitOpenAd();
                                });
                                log("Failed to load the ad. (reason: " + (error ? error->message : "") + ")");
                                return;
                            }
                            // The ad is stored before loadNow goes up, so a splash that answers
                            // the flag through its showAppOpenAd hook finds it in place.
                            self->apOpenAd = ad;
                            CountDownSplash::loadNow = true;
                        });
}

void AdScript::failedToInitOpenAd() {
    CountDownSplash::loadNow = true;
    log("faileddddd");
    if (CountDownSplash* splash = CountDownSplash::instance.get()) splash->LoadSceneNow();
}

void AdScript::ShowAppOpenAd() {
    // The handlers are set on the ad before show() is called, so that its events find them.
    // isShowingAd goes up only once the ad is really presented.
    if (!apOpenAd || isShowingAd) return;
    zv::Handle<AdScript> self(this);
    apOpenAd->onPresented = [self] {
        log("Displayed app open ad");
        if (self) self->isShowingAd = true;
    };
    apOpenAd->onDismissed = [self] {
        log("Closed app open ad");
        // The splash is sent on before the handle is tested, because leaving the splash must not
        // depend on the ad service still being alive.
        if (CountDownSplash* splash = CountDownSplash::instance.get()) splash->LoadSceneNow();
        if (!self) return;
        self->apOpenAd.reset();
        self->isShowingAd = false;
    };
    apOpenAd->onFailedToPresent = [self](const zv::AdError& error) {
        // A failed presentation sends the splash on at once, without the 1 s wait of a failed
        // load, and drops the ad so that it is not tried again.
        CountDownSplash::loadNow = true;
        if (CountDownSplash* splash = CountDownSplash::instance.get()) splash->LoadSceneNow();
        log("Failed to present the ad (reason: " + error.message + ")");
        if (self) self->apOpenAd.reset();
    };
    // Keep the object for the show: its dismissal drops the service's reference.
    std::shared_ptr<zv::AppOpenAd> ad = apOpenAd;
    ad->show();
}

// ---------------------------------------------------------------------------------------------
// Per-visit flags and the per-frame step

void AdScript::resetData() {
    // The delayed call leaves the flags set for the rest of the current frame, so hasShownReplayAd
    // still holds while the replay's scene change is being requested.
    invoke("invokeReset", 0.0f, [this] { invokeReset(); });
}

void AdScript::invokeReset() {
    hasShownAdOneTime = false;
    hasShownReplayAd = false;
}

void AdScript::update() {
    // 1 Space during a rewarded video: the player closed it early. The keyboard's space bar is
    // pressed in normal play too, so only a rewarded video on screen gives it this meaning.
    if (auto up = zv::AdNetwork::get().showing();
        up && (up->format == zv::AdFormat::Rewarded || up->format == zv::AdFormat::RewardedInterstitial) &&
        zv::InputFeed::rawKeyDown(zv::Key::Space)) {
        continueReward = false;
        GameManager::gameState = GameState::Rewared_Video_InCompleted;
    }
    // 2 The level controller of the current scene.
    if (!gm) gm = GameManager::instance;
    // 3 The skip-level offer, once the try budget is used up.
    if (!Global::isSkipActive && Global::noOfTries >= Global::retryCount && Global::currentLevel >= 1)
        Global::isSkipActive = true;
    levelEndStep();
}

// 4 The level end and 5 the replay request. Without a level controller, or with one of its buttons
// missing, both wait for a later frame.
void AdScript::levelEndStep() {
    if (GameScript::isGameOver) {
        GameManager* g = gm.get();
        if (!g || !g->retry || !g->menu || !g->failMenu || !g->failRetry) return;
        setShown(g->retry, true);
        setShown(g->menu, true);
        setShown(g->failMenu, true);
        setShown(g->failRetry, true);
        // The buttons above are switched on in each frame that isGameOver holds, but this flag
        // limits the medium rectangle and the interstitial attempt to once per visit, whether or
        // not an interstitial was loaded.
        if (!hasShownAdOneTime) {
            ShowMediumBanner();
            hasShownAdOneTime = true;
            showInterstitialAd();
            updateAdInterval();
        }
    }
    if (GameScript::isReplay && !hasShownReplayAd) {
        // Set first, so a request that stays raised does not load the scene twice. The resetData()
        // call matters because this object outlives the scene: flags carried over would keep the
        // reloaded level's end from advertising.
        hasShownReplayAd = true;
        updateAdInterval();
        resetData();
        zv::SceneManager::loadScene(GameScript::sceneName);
    }
}

// The interval of the level's range. Nothing decides on it yet: it is kept up to date for the day
// a show is gated by it.
void AdScript::updateAdInterval() {
    // Levels outside the listed ranges keep the interval they find: level 5 takes AdGap2, 113
    // AdGap3 and 213 AdGap4, but 60 changes nothing. On level 1 the value grows by const1 with
    // each call once the launch advertisement is noted, and is 0 before that.
    const int level = Global::currentLevel;
    if (level > 300) return;
    if (level == 1)
        Global::AdInterval = Global::isLaunchAdDisplayed ? Global::AdInterval + Global::const1 : 0.0f;
    if (level >= 2 && level <= 4)
        Global::AdInterval = Global::AdGap1;
    else if (level >= 5 && level <= 12)
        Global::AdInterval = Global::AdGap2;
    else if (level >= 113 && level <= 151)
        Global::AdInterval = Global::AdGap3;
    else if ((level >= 13 && level <= 36) || (level >= 213 && level <= 225))
        Global::AdInterval = Global::AdGap4;
}

ZV_COMPONENT(AdScript, f) {
    // Only the unit identifiers, the rectangle's position and testMode are registered; the ads,
    // flags and callbacks are working state and stay out.
    f.field("admobBannerID", &AdScript::admobBannerID);
    f.field("mediumBannerId", &AdScript::mediumBannerId);
    f.field("rectBannerPosition", &AdScript::rectBannerPosition);
    f.field("admobInitID", &AdScript::admobInitID);
    f.field("skipLeveladmobRewardedID", &AdScript::skipLeveladmobRewardedID);
    f.field("ballUnlockID", &AdScript::ballUnlockID);
    f.field("canUnlockID", &AdScript::canUnlockID);
    f.field("slingUnlockID", &AdScript::slingUnlockID);
    f.field("getBalladmobRewardedInterstitialID", &AdScript::getBalladmobRewardedInterstitialID);
    f.field("appOpenAdAdmobID", &AdScript::appOpenAdAdmobID);
    f.field("testMode", &AdScript::testMode);
}

ZV_METHODS(AdScript, m) {
    // Each name is bound to an operation without parameters or result. Operations that take
    // arguments, such as RequestRewarded, are reached from code instead.
    m.method("showAdmobBanner", &AdScript::showAdmobBanner);
    m.method("ShowBannerAdmob", &AdScript::ShowBannerAdmob);
    m.method("hideAdmobBanner", &AdScript::hideAdmobBanner);
    m.method("HideBanner", &AdScript::HideBanner);
    m.method("invokeBanner", &AdScript::invokeBanner);
    m.method("HideMediumBanner", &AdScript::HideMediumBanner);
    m.method("ShowMediumBanner", &AdScript::ShowMediumBanner);
    m.method("showInterstitialAd", &AdScript::showInterstitialAd);
    m.method("showAdmobInterstitial", &AdScript::showAdmobInterstitial);
    m.method("AdmobInterstitial", &AdScript::AdmobInterstitial);
}

}  // namespace zorvane

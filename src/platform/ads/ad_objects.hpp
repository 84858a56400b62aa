#pragma once
// The advertisement objects game code holds: banner views and the four full-screen formats. Each
// is a small handle on a unit the network answers for; dropping the handle drops the unit and every
// event not yet delivered to it. Events arrive on the main thread at the start of a frame (see
// AdNetwork), never from inside another call, so a handler may create, load and show freely.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.hpp"

namespace zv {

struct AdUnit;

// ---- Banner views ---------------------------------------------------------------------------

/// A banner strip or medium rectangle at a fixed place. Show and hide are idempotent and may come
/// before the load has answered: the banner appears once it is loaded and shown.
class BannerView {
  public:
    BannerView(std::string unitId, BannerSize size, AdPosition position);
    void load();             ///< asks for a creative (a fresh, empty request)
    void show();             ///< makes it visible (once loaded)
    void hide();             ///< takes it off the screen
    bool isVisible() const;  ///< loaded and shown
    BannerSize size() const;
    AdPosition position() const;

  private:
    std::shared_ptr<AdUnit> unit_;
};

// ---- Interstitials ----------------------------------------------------------------------------

/// A full-screen advertisement between screens. The same object can be loaded again after it closed.
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    void load();                        ///< asks for an advertisement (a fresh, empty request)
    bool isLoaded() const;              ///< true only while one is ready to show
    void show();                        ///< shows it when loaded; otherwise nothing
    const std::string& unitId() const;  ///< the unit it was made for
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;

  private:
    std::shared_ptr<AdUnit> unit_;
};

// ---- Rewarded advertisements -----------------------------------------------------------------

/// A video that pays out when watched to the end. When it was, onUserEarnedReward has arrived by
/// the time 1.5 s of game time have passed after onClosed.
class RewardedAd {
  public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;
    void load();
    bool isLoaded() const;
    void show();                        ///< shows it; when none is loaded, onFailedToShow follows
    const std::string& unitId() const;  ///< the unit it was made for
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onClosed;

  private:
    std::shared_ptr<AdUnit> unit_;
};

/// A rewarded video shown without the player asking, loaded through load(); once shown it is used up.
class RewardedInterstitialAd {
  public:
    using LoadDone = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
    /// Asks for one; `done` receives the advertisement, or null and the error.
    static void load(const std::string& unitId, LoadDone done);
    /// Shows it; `earnedReward` runs when the player watched to the end (by 1.5 s after onDismissed).
    void show(std::function<void()> earnedReward);
    std::function<void(const AdError&)> onFailedToPresent;
    std::function<void()> onPresented;
    std::function<void()> onDismissed;
    std::function<void()> onPaid;  ///< the network counted the showing

    explicit RewardedInterstitialAd(std::shared_ptr<AdUnit> unit);  ///< made by load()
    ~RewardedInterstitialAd();
    RewardedInterstitialAd(const RewardedInterstitialAd&) = delete;
    RewardedInterstitialAd& operator=(const RewardedInterstitialAd&) = delete;

  private:
    std::shared_ptr<AdUnit> unit_;
    std::function<void()> earnedReward_;
};

/// The advertisement shown while the game starts; once shown it is used up.
class AppOpenAd {
  public:
    using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
    static void load(const std::string& unitId, AdOrientation orientation, LoadDone done);
    void show();
    std::function<void()> onPresented;
    std::function<void(const AdError&)> onFailedToPresent;
    std::function<void()> onDismissed;

    explicit AppOpenAd(std::shared_ptr<AdUnit> unit);  ///< made by load()
    ~AppOpenAd();
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

  private:
    std::shared_ptr<AdUnit> unit_;
};

}  // namespace zv

#include "platform/ads/ad_objects.hpp"

#include "platform/ads/ad_network.hpp"
#include "platform/ads/ad_unit.hpp"
#include "platform/engine/engine.hpp"

namespace zv {

namespace {

std::shared_ptr<AdUnit> makeUnit(AdFormat format, std::string unitId) {
    auto unit = std::make_shared<AdUnit>();
    unit->format = format;
    unit->unitId = std::move(unitId);
    return unit;
}

bool networkUp() {
    return Engine::exists();
}

template <class F>
void call(const F& f) {
    if (f) f();
}
template <class F>
void call(const F& f, const AdError* e) {
    if (f) f(e ? *e : AdError{});
}

}  // namespace

// ---- BannerView ----

BannerView::BannerView(std::string unitId, BannerSize size, AdPosition position)
    : unit_(makeUnit(AdFormat::Banner, std::move(unitId))) {
    unit_->size = size;
    unit_->position = position;
}

void BannerView::load() {
    if (networkUp()) AdNetwork::get().load(unit_);
}
void BannerView::show() {
    unit_->shown = true;
}
void BannerView::hide() {
    unit_->shown = false;
}
bool BannerView::isVisible() const {
    return unit_->shown && unit_->state == AdUnit::State::Loaded;
}
BannerSize BannerView::size() const {
    return unit_->size;
}
AdPosition BannerView::position() const {
    return unit_->position;
}

// ---- InterstitialAd ----

InterstitialAd::InterstitialAd(std::string unitId)
    : unit_(makeUnit(AdFormat::Interstitial, std::move(unitId))) {
    unit_->sink = [this](AdEvent e, const AdError* error) {
        switch (e) {
            case AdEvent::Loaded:
                call(onLoaded);
                break;
            case AdEvent::FailedToLoad:
                call(onFailedToLoad, error);
                break;
            case AdEvent::Opening:
                call(onOpening);
                break;
            case AdEvent::Closed:
                call(onClosed);
                break;
            default:
                break;
        }
    };
}
InterstitialAd::~InterstitialAd() {
    unit_->sink = nullptr;
}
void InterstitialAd::load() {
    if (networkUp()) AdNetwork::get().load(unit_);
}
const std::string& InterstitialAd::unitId() const {
    return unit_->unitId;
}
bool InterstitialAd::isLoaded() const {
    return unit_->state == AdUnit::State::Loaded;
}
void InterstitialAd::show() {
    if (isLoaded() && networkUp()) AdNetwork::get().show(unit_);
}

// ---- RewardedAd ----

RewardedAd::RewardedAd(std::string unitId) : unit_(makeUnit(AdFormat::Rewarded, std::move(unitId))) {
    unit_->sink = [this](AdEvent e, const AdError* error) {
        switch (e) {
            case AdEvent::Loaded:
                call(onLoaded);
                break;
            case AdEvent::FailedToLoad:
                call(onFailedToLoad, error);
                break;
            case AdEvent::Opening:
                call(onOpening);
                break;
            case AdEvent::FailedToShow:
                call(onFailedToShow, error);
                break;
            case AdEvent::EarnedReward:
                call(onUserEarnedReward);
                break;
            case AdEvent::Closed:
                call(onClosed);
                break;
            default:
                break;
        }
    };
}
RewardedAd::~RewardedAd() {
    unit_->sink = nullptr;
}
void RewardedAd::load() {
    if (networkUp()) AdNetwork::get().load(unit_);
}
const std::string& RewardedAd::unitId() const {
    return unit_->unitId;
}
bool RewardedAd::isLoaded() const {
    return unit_->state == AdUnit::State::Loaded;
}
void RewardedAd::show() {
    if (networkUp()) AdNetwork::get().show(unit_);
}

// ---- RewardedInterstitialAd ----

RewardedInterstitialAd::RewardedInterstitialAd(std::shared_ptr<AdUnit> unit) : unit_(std::move(unit)) {}
RewardedInterstitialAd::~RewardedInterstitialAd() {
    unit_->sink = nullptr;
}

void RewardedInterstitialAd::load(const std::string& unitId, LoadDone done) {
    if (!networkUp()) return;
    auto unit = makeUnit(AdFormat::RewardedInterstitial, unitId);
    std::weak_ptr<AdUnit> weak = unit;
    // Until the load answers, the network holds the unit and the sink hands it over.
    unit->sink = [weak, done = std::move(done)](AdEvent e, const AdError* error) {
        auto u = weak.lock();
        if (!u) return;
        if (e == AdEvent::Loaded) {
            auto ad = std::make_shared<RewardedInterstitialAd>(u);
            std::weak_ptr<RewardedInterstitialAd> self = ad;
            u->sink = [self](AdEvent ev, const AdError* err) {
                auto a = self.lock();
                if (!a) return;
                switch (ev) {
                    case AdEvent::Opening:
                        call(a->onPresented);
                        break;
                    case AdEvent::FailedToShow:
                        call(a->onFailedToPresent, err);
                        break;
                    case AdEvent::EarnedReward:
                        call(a->earnedReward_);
                        break;
                    case AdEvent::Closed:
                        call(a->onDismissed);
                        break;
                    case AdEvent::Paid:
                        call(a->onPaid);
                        break;
                    default:
                        break;
                }
            };
            if (done) done(ad, nullptr);
        } else if (e == AdEvent::FailedToLoad) {
            u->sink = nullptr;
            AdError fallback;
            if (done) done(nullptr, error ? error : &fallback);
        }
    };
    AdNetwork::get().load(unit, true);
}

void RewardedInterstitialAd::show(std::function<void()> earnedReward) {
    earnedReward_ = std::move(earnedReward);
    if (networkUp()) AdNetwork::get().show(unit_);
}

// ---- AppOpenAd ----

AppOpenAd::AppOpenAd(std::shared_ptr<AdUnit> unit) : unit_(std::move(unit)) {}
AppOpenAd::~AppOpenAd() {
    unit_->sink = nullptr;
}

void AppOpenAd::load(const std::string& unitId, AdOrientation /*orientation*/, LoadDone done) {
    if (!networkUp()) return;
    auto unit = makeUnit(AdFormat::AppOpen, unitId);
    std::weak_ptr<AdUnit> weak = unit;
    unit->sink = [weak, done = std::move(done)](AdEvent e, const AdError* error) {
        auto u = weak.lock();
        if (!u) return;
        if (e == AdEvent::Loaded) {
            auto ad = std::make_shared<AppOpenAd>(u);
            std::weak_ptr<AppOpenAd> self = ad;
            u->sink = [self](AdEvent ev, const AdError* err) {
                auto a = self.lock();
                if (!a) return;
                switch (ev) {
                    case AdEvent::Opening:
                        call(a->onPresented);
                        break;
                    case AdEvent::FailedToShow:
                        call(a->onFailedToPresent, err);
                        break;
                    case AdEvent::Closed:
                        call(a->onDismissed);
                        break;
                    default:
                        break;
                }
            };
            if (done) done(ad, nullptr);
        } else if (e == AdEvent::FailedToLoad) {
            u->sink = nullptr;
            AdError fallback;
            if (done) done(nullptr, error ? error : &fallback);
        }
    };
    AdNetwork::get().load(unit, true);
}

void AppOpenAd::show() {
    if (networkUp()) AdNetwork::get().show(unit_);
}

}  // namespace zv

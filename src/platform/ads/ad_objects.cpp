/*
 * Turns the network's unit events into the callbacks of the advertisement objects. Each object
 * holds a unit, and all but the banner view set a sink on it that picks the callback for an event.
 * Interstitial and rewarded objects exist before their load and can be loaded again; the rewarded
 * interstitial and app-open ones are created when a load succeeds and handed to its completion.
 * Calls that need the network do nothing while no engine exists.
 */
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

// Checked before each AdNetwork::get(), which goes through the current engine; an object may be
// used before or after an engine's life.
bool networkUp() {
    return Engine::exists();
}

using Callback = std::function<void()>;
using ErrorCallback = std::function<void(const AdError&)>;

// The callbacks an ad object has, by the event that calls each; an event without one is ignored.
struct Handlers {
    // Pointers to the object's own members, not copies, so a callback assigned after the sink was
    // set is still found. Null means the format has no such callback.
    const Callback* loaded = nullptr;
    const ErrorCallback* failedToLoad = nullptr;
    const Callback* opening = nullptr;
    const ErrorCallback* failedToShow = nullptr;
    const Callback* earnedReward = nullptr;
    const Callback* closed = nullptr;
    const Callback* paid = nullptr;
};

void deliver(const Handlers& h, AdEvent e, const AdError* error) {
    auto call = [](const Callback* f) {
        if (f && *f) (*f)();
    };
    auto callWithError = [error](const ErrorCallback* f) {
        // The callback takes a reference, so a missing error becomes an empty one.
        if (f && *f) (*f)(error ? *error : AdError{});
    };
    switch (e) {
        case AdEvent::Loaded:
            call(h.loaded);
            break;
        case AdEvent::FailedToLoad:
            callWithError(h.failedToLoad);
            break;
        case AdEvent::Opening:
            call(h.opening);
            break;
        case AdEvent::FailedToShow:
            callWithError(h.failedToShow);
            break;
        case AdEvent::EarnedReward:
            call(h.earnedReward);
            break;
        case AdEvent::Closed:
            call(h.closed);
            break;
        case AdEvent::Paid:
            call(h.paid);
            break;
    }
}

// Formats whose object exists only once a load succeeded: until the load answers the network holds
// the unit, and the sink hands it over to a new Ad (or reports the failure) and then serves it.
template <class Ad>
void loadThenHandOver(AdFormat format, const std::string& unitId, typename Ad::LoadDone done,
                      Handlers (*handlersOf)(Ad&)) {
    // Without an engine the request ends here and done is not called.
    if (!networkUp()) return;
    auto unit = makeUnit(format, unitId);
    // The unit owns the sink, so a strong pointer captured in it would form a cycle and the unit
    // would never be freed.
    std::weak_ptr<AdUnit> weak = unit;
    unit->sink = [weak, done = std::move(done), handlersOf](AdEvent e, const AdError* error) {
        auto u = weak.lock();
        if (!u) return;
        if (e == AdEvent::Loaded) {
            auto ad = std::make_shared<Ad>(u);
            std::weak_ptr<Ad> self = ad;
            // Later events go to the new object. Replacing the sink from inside itself works
            // because the network runs a copy of it, which keeps done alive for the call below.
            u->sink = [self, handlersOf](AdEvent ev, const AdError* err) {
                // The locked pointer keeps the object alive while its callback runs, even if the
                // callback drops the game's last handle.
                if (auto a = self.lock()) deliver(handlersOf(*a), ev, err);
            };
            // The receiver must store ad to keep it; otherwise the object is destroyed when this
            // sink returns and its destructor clears the new sink.
            if (done) done(ad, nullptr);
        } else if (e == AdEvent::FailedToLoad) {
            u->sink = nullptr;
            AdError fallback;
            // On failure done gets a null object and a non-null error, so it may read the message
            // without a check.
            if (done) done(nullptr, error ? error : &fallback);
        }
    };
    // Nothing here keeps the unit once this function returns, so the network is asked to hold it
    // until the answer.
    AdNetwork::get().load(unit, true);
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
    // Kept on the unit, where AdNetwork::visibleBanners reads it, so it can be set before the load
    // has answered and without an engine.
    unit_->shown = true;
}
void BannerView::hide() {
    unit_->shown = false;
}
bool BannerView::isVisible() const {
    // The same two conditions by which visibleBanners picks the banners on screen.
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
    // Captures the raw this pointer, so the object must not move in memory and the destructor has
    // to clear the sink.
    unit_->sink = [this](AdEvent e, const AdError* error) {
        deliver({.loaded = &onLoaded,
                 .failedToLoad = &onFailedToLoad,
                 .opening = &onOpening,
                 .closed = &onClosed},
                e, error);
    };
}
InterstitialAd::~InterstitialAd() {
    // Someone else may still hold the unit, such as the network while it delivers; an event after
    // this point then finds no sink instead of a destroyed object.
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
    // An unloaded unit is stopped here because this class has no callback for a failed show; a
    // FailedToShow from the network is ignored.
    if (isLoaded() && networkUp()) AdNetwork::get().show(unit_);
}

// ---- RewardedAd ----

RewardedAd::RewardedAd(std::string unitId) : unit_(makeUnit(AdFormat::Rewarded, std::move(unitId))) {
    unit_->sink = [this](AdEvent e, const AdError* error) {
        deliver({.loaded = &onLoaded,
                 .failedToLoad = &onFailedToLoad,
                 .opening = &onOpening,
                 .failedToShow = &onFailedToShow,
                 .earnedReward = &onUserEarnedReward,
                 .closed = &onClosed},
                e, error);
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
    // Passed on even when nothing is loaded: the network then queues FailedToShow, which reaches
    // the game as onFailedToShow.
    if (networkUp()) AdNetwork::get().show(unit_);
}

// ---- RewardedInterstitialAd ----

RewardedInterstitialAd::RewardedInterstitialAd(std::shared_ptr<AdUnit> unit) : unit_(std::move(unit)) {}
RewardedInterstitialAd::~RewardedInterstitialAd() {
    unit_->sink = nullptr;
}

void RewardedInterstitialAd::load(const std::string& unitId, LoadDone done) {
    loadThenHandOver<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, unitId, std::move(done),
                                             [](RewardedInterstitialAd& a) {
                                                 // No loaded or failedToLoad entry: both outcomes are
                                                 // reported through done before these handlers serve
                                                 // the unit.
                                                 return Handlers{.opening = &a.onPresented,
                                                                 .failedToShow = &a.onFailedToPresent,
                                                                 .earnedReward = &a.earnedReward_,
                                                                 .closed = &a.onDismissed,
                                                                 .paid = &a.onPaid};
                                             });
}

void RewardedInterstitialAd::show(std::function<void()> earnedReward) {
    // Stored before the network is asked, since the handlers point at this member. A later call
    // replaces the callback, even if that show is refused.
    earnedReward_ = std::move(earnedReward);
    if (networkUp()) AdNetwork::get().show(unit_);
}

// ---- AppOpenAd ----

AppOpenAd::AppOpenAd(std::shared_ptr<AdUnit> unit) : unit_(std::move(unit)) {}
AppOpenAd::~AppOpenAd() {
    unit_->sink = nullptr;
}

void AppOpenAd::load(const std::string& unitId, AdOrientation /*orientation*/, LoadDone done) {
    loadThenHandOver<AppOpenAd>(AdFormat::AppOpen, unitId, std::move(done), [](AppOpenAd& a) {
        return Handlers{
            .opening = &a.onPresented, .failedToShow = &a.onFailedToPresent, .closed = &a.onDismissed};
    });
}

void AppOpenAd::show() {
    // After a showing has closed, the unit is Empty and this object has no way to reload it, so
    // another call ends in onFailedToPresent.
    if (networkUp()) AdNetwork::get().show(unit_);
}

}  // namespace zv

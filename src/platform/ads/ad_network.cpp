/*
 * Routes advertisement requests to one backend and brings its answers back at a fixed point in the
 * frame. A request sets the unit's state and goes to the backend; answers come in through post or
 * after, wait as timers and run from deliverEvents, which updates the state and then calls the
 * unit's sink. Queued events hold units weakly, so an event for a dropped unit finds nothing to
 * act on. A ticket on each unit ties a load answer to the load it was queued for. The backend must
 * be selected before the network is constructed.
 */
#include "platform/ads/ad_network.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/ads/script_backend.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/time.hpp"

namespace zv {

namespace {

struct Selection {
    std::string name = "none";
    std::shared_ptr<const AdScriptModel> script;
};

// Shared by the static selectors and the constructor: a choice reaches networks constructed
// afterwards, while an existing one keeps its backend.
Selection& selection() {
    static Selection s;
    return s;
}

bool fullScreen(AdFormat f) {
    return f != AdFormat::Banner;
}

}  // namespace

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded-interstitial";
        case AdFormat::AppOpen:
            return "app-open";
    }
    return "?";
}

AdNetwork& AdNetwork::get() {
    return Engine::current().system<AdNetwork>();
}

void AdNetwork::selectBackend(const std::string& choice) {
    if (choice == "house" || choice == "none") {
        selection() = {choice, nullptr};
        return;
    }
    // The prefix is 7 characters long, so "script:ads.txt" opens ads.txt, while a bare "script:"
    // falls through to the throw below.
    if (choice.rfind("script:", 0) == 0 && choice.size() > 7) {
        const std::string file = choice.substr(7);
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::invalid_argument("cannot read the ad script " + file);
        std::stringstream text;
        text << in.rdbuf();
        selectScript(text.str(), file);
        return;
    }
    throw std::invalid_argument("--ads takes house, none or script:FILE, not '" + choice + "'");
}

void AdNetwork::selectScript(const std::string& text, const std::string& sourceName) {
    // The script is parsed before the assignment, so a parse error that throws leaves the earlier
    // selection in place.
    selection() = {"script", parseAdNetworkScript(text, sourceName)};
}

std::string AdNetwork::selectedBackend() {
    return selection().name;
}

std::string AdNetwork::testUnitId(AdFormat format) {
    return std::string("zorvane/") + adFormatName(format) + "/test";
}

bool AdNetwork::knowsUnit(AdFormat format, const std::string& unitId) {
    // The closing slash keeps formats apart: "zorvane/rewarded-interstitial/test" does not start
    // with "zorvane/rewarded/", so it is no Rewarded unit.
    const std::string prefix = std::string("zorvane/") + adFormatName(format) + "/";
    if (unitId.rfind(prefix, 0) != 0 || unitId.size() == prefix.size()) return false;
    return std::all_of(unitId.begin() + static_cast<long>(prefix.size()), unitId.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
               c == '-';
    });
}

AdNetwork::AdNetwork() {
    const Selection& s = selection();
    if (s.name == "house")
        backend_ = makeHouseBackend();
    else if (s.name == "script")
        backend_ = makeScriptBackend(s.script);
    else
        backend_ = makeNoneBackend();
}

AdNetwork::~AdNetwork() {
    // The input capture and the clock hold are static state that would outlast this object, so
    // they are released if an advertisement is still up.
    if (!showing_.expired()) {
        InputFeed::setCaptured(false);
        Time::holdGameClock(false);
    }
}

void AdNetwork::initialize(std::function<void(const AdapterStatusMap&)> done) {
    backend_->initialize(*this, std::move(done));
}

void AdNetwork::load(const std::shared_ptr<AdUnit>& unit, bool keepAlive) {
    if (!unit || unit->state == AdUnit::State::Showing) return;
    // Outdates answers already queued for an earlier load: if that one was posted with ticket 4,
    // the unit now has 5 and deliver drops it.
    ++unit->ticket;
    unit->state = AdUnit::State::Loading;
    std::erase_if(units_, [](const std::weak_ptr<AdUnit>& u) { return u.expired(); });
    if (std::none_of(units_.begin(), units_.end(), [&](auto& u) { return u.lock() == unit; }))
        units_.push_back(unit);
    // units_ holds weak pointers, so without this entry a unit whose caller keeps no handle would
    // be gone before its answer. deliver removes the entry.
    if (keepAlive) requestOwned_.push_back(unit);
    if (!knowsUnit(unit->format, unit->unitId)) {
        // The refusal is queued like a backend's answer, so the caller's sink does not run inside
        // load; until then the unit stays Loading.
        post(unit, AdEvent::FailedToLoad, 0,
             unit->unitId.empty() ? std::string("no ") + adFormatName(unit->format) + " unit given"
                                  : "unknown ad unit '" + unit->unitId + "'");
        return;
    }
    backend_->load(*this, unit);
}

void AdNetwork::show(const std::shared_ptr<AdUnit>& unit) {
    if (!unit || !fullScreen(unit->format)) return;
    if (unit->state != AdUnit::State::Loaded || showing()) {
        // A second show of the unit already on screen is ignored without an event; a FailedToShow
        // for it would make deliver end the running show.
        if (unit->state != AdUnit::State::Showing)
            post(unit, AdEvent::FailedToShow, 0,
                 showing() ? "another advertisement is showing"
                           : "no advertisement loaded for '" + unit->unitId + "'");
        return;
    }
    unit->state = AdUnit::State::Showing;
    showing_ = unit;
    InputFeed::setCaptured(true);
    Time::holdGameClock(true);
    backend_->show(*this, unit);
}

std::vector<std::shared_ptr<AdUnit>> AdNetwork::visibleBanners() const {
    std::vector<std::shared_ptr<AdUnit>> out;
    for (auto& w : units_)
        if (auto u = w.lock();
            u && u->format == AdFormat::Banner && u->shown && u->state == AdUnit::State::Loaded)
            out.push_back(u);
    return out;
}

void AdNetwork::answerLoad(const std::shared_ptr<AdUnit>& unit, bool filled, float afterSeconds) {
    post(unit, filled ? AdEvent::Loaded : AdEvent::FailedToLoad, afterSeconds,
         filled ? std::string() : "no fill for '" + unit->unitId + "'");
}

void AdNetwork::post(const std::shared_ptr<AdUnit>& unit, AdEvent event, float afterSeconds,
                     const std::string& error) {
    // A weak pointer, so that a waiting event does not keep a dropped unit alive.
    std::weak_ptr<AdUnit> weak = unit;
    // Read when the answer is queued, not when it is delivered; the difference between the two
    // reveals a newer load.
    const std::uint64_t ticket = unit->ticket;
    after(afterSeconds, [this, weak, ticket, event, error] { deliver(weak, ticket, event, error); });
}

void AdNetwork::after(float afterSeconds, std::function<void()> fn) {
    // A negative delay counts as zero. The running order number lets answers due at the same time
    // run in the order they were queued.
    timers_.push_back({Time::unscaledTime() + std::max(0.0f, afterSeconds), nextOrder_++, std::move(fn)});
}

void AdNetwork::deliverEvents() {
    // Runs before the due timers are collected, so an answer the backend queues here without delay
    // is still delivered in this pass.
    backend_->frame(*this);
    // Answers due by now, earliest first; answers queued meanwhile wait for the next frame.
    const double now = Time::unscaledTime() + 1e-6;
    // Due timers are moved out before any of them runs, because a callback may call after and grow
    // timers_, which would invalidate iterators into it.
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        // The small margin in now absorbs rounding: 0.1f added at time 10 gives about
        // 10.1000000015, which still counts as due at 10.1.
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Timer& t : due) t.fn();
    // Keep the game held exactly while a full-screen advertisement is up (the engine's input poll
    // may have reset the capture).
    const bool up = !showing_.expired() && showing_.lock()->state == AdUnit::State::Showing;
    if (!up) showing_.reset();
    InputFeed::setCaptured(up);
    Time::holdGameClock(up);
}

void AdNetwork::deliver(const std::weak_ptr<AdUnit>& weak, std::uint64_t ticket, AdEvent event,
                        const std::string& error) {
    std::shared_ptr<AdUnit> unit = weak.lock();
    if (!unit) return;
    const bool loadAnswer = event == AdEvent::Loaded || event == AdEvent::FailedToLoad;
    if (loadAnswer) {
        std::erase(requestOwned_, unit);
        if (unit->ticket != ticket || unit->state != AdUnit::State::Loading)
            return;  // a newer load replaced it
        // The state changes before the sink runs, so a handler for Loaded already sees a unit it
        // can show.
        unit->state = event == AdEvent::Loaded ? AdUnit::State::Loaded : AdUnit::State::Empty;
    } else if (event == AdEvent::Closed || event == AdEvent::FailedToShow) {
        // Leaving Showing before the sink runs lets a close handler load again at once, since load
        // ignores a showing unit. A unit refused while merely Loaded keeps its advertisement.
        if (unit->state == AdUnit::State::Showing) unit->state = AdUnit::State::Empty;
        if (showing_.lock() == unit) showing_.reset();
    }
    if (!unit->sink) return;
    // Lives only for the sink call, so a handler must copy the error to keep it. Both failure
    // events get a non-null error, even with an empty message.
    AdError e{error};
    auto sink = unit->sink;  // the handler may drop the object, and with it the unit's sink
    sink(event,
         error.empty() && event != AdEvent::FailedToLoad && event != AdEvent::FailedToShow ? nullptr : &e);
}

}  // namespace zv

#include "platform/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"
#include "platform/tween/tween_entry.hpp"

namespace zv {
namespace {

// Frame lengths are floats summed in double: a tween within this much of its end has arrived, so
// sixty frames of 1/60 s finish a one-second tween on the sixtieth frame.
constexpr double kArrived = 1e-6;

/// Where a tween rests when it completes: its end, or its start after an even number of yoyo cycles.
float endProgress(const TweenEntry& e) {
    return e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0 ? 0.0f : 1.0f;
}

std::string describe(const TweenEntry& e) {
    if (!e.linked) return "";
    Object* o = e.target.get();
    return o ? " on '" + o->path() + "'" : "";
}

}  // namespace

TweenSystem::TweenSystem() : rng_(1) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::get() {
    return Engine::current().system<TweenSystem>();
}

void TweenSystem::setSeed(std::uint32_t seed) {
    rng_.seed(seed);
}

float TweenSystem::nextRandom() {
    // 24 bits make an exact float in [0, 1), the same on every platform (unlike std's distributions).
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

int TweenSystem::getCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& e) {
        return !e->ended && (!e->linked || e->target);
    }));
}

Tween TweenSystem::add(std::unique_ptr<TweenEntry> entry) {
    entry->id = nextId_++;
    entry->bornPass = passes_;
    TweenId id = entry->id;
    tweens_.push_back(std::move(entry));
    return Tween(id);
}

TweenEntry* TweenSystem::find(TweenId id) {
    // Ids grow with the list, so a binary search finds the entry.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<TweenEntry>& e, TweenId v) { return e->id < v; });
    if (it == tweens_.end() || (*it)->id != id) return nullptr;
    TweenEntry* e = it->get();
    if (e->ended) return nullptr;
    if (e->linked && !e->target) {  // its object is gone: the tween is over, silently
        finish(*e, false);
        return nullptr;
    }
    return e;
}

void TweenSystem::finish(TweenEntry& e, bool completed) {
    if (e.ended) return;
    e.ended = true;
    std::vector<TweenId> next = std::move(e.next);
    for (TweenId id : next) {
        TweenEntry* n = find(id);
        if (!n) continue;
        if (completed) {
            n->waiting = false;
            n->bornPass = passes_;  // starts playing from the next pass
        } else {
            finish(*n, false);
        }
    }
    if (completed && e.onComplete) {
        std::function<void()> fn = std::move(e.onComplete);
        e.onComplete = nullptr;
        // A failing callback is reported and dropped, as the engine does with components.
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::error(std::string("exception in tween completion") + describe(e) + ": " + ex.what());
        }
    }
}

bool TweenSystem::kill(TweenId id, bool complete) {
    TweenEntry* e = find(id);
    if (!e) return false;
    if (complete) {
        if (!e->started) {
            e->started = true;
            e->track->begin();
        }
        e->track->apply(endProgress(*e));
    }
    finish(*e, complete);
    return true;
}

int TweenSystem::killTarget(const Object& object, bool complete) {
    std::vector<TweenId> ids;
    for (const auto& e : tweens_)
        if (!e->ended && e->linked && e->target.get() == &object) ids.push_back(e->id);
    int killed = 0;
    // A completion callback may kill or start other tweens: go by id, and count only those still alive.
    for (TweenId id : ids)
        if (kill(id, complete)) ++killed;
    return killed;
}

bool TweenSystem::hasTarget(const Object& object) {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& e) { return !e->ended && e->linked && e->target.get() == &object; });
}

void TweenSystem::advance(TweenEntry& e, double dt) {
    if (e.delayLeft > 0.0f) {
        double left = static_cast<double>(e.delayLeft) - dt;
        if (left > kArrived) {
            e.delayLeft = static_cast<float>(left);
            return;
        }
        e.delayLeft = 0.0f;
        dt = std::max(0.0, -left);  // what is left of the frame goes to playing
    }
    if (!e.started) {
        e.started = true;
        e.track->begin();
    }
    e.elapsed += dt;
    const bool endless = e.loops < 0;
    const double total =
        endless ? std::numeric_limits<double>::infinity() : static_cast<double>(e.duration) * e.loops;
    if (e.duration <= 0.0f || (!endless && e.elapsed >= total - kArrived)) {
        if (e.duration <= 0.0f && endless) return;  // an endless tween of no length has nothing to show
        e.track->apply(endProgress(e));
        finish(e, true);
        return;
    }
    double cycles = e.elapsed / e.duration;
    double cycle = std::floor(cycles);
    float p = static_cast<float>(cycles - cycle);
    if (e.loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0) p = 1.0f - p;
    e.track->apply(evaluateEase(e.ease, p));
}

void TweenSystem::afterUpdate() {
    ++passes_;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Index walk: callbacks may add tweens (they wait for the next pass) or end any tween.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenEntry& e = *tweens_[i];
        if (e.ended || e.waiting || e.bornPass >= passes_) continue;
        if (e.linked && !e.target) {
            finish(e, false);
            continue;
        }
        double dt = e.unscaled ? unscaled : scaled;
        if (dt <= 0.0) continue;  // frozen time moves nothing, not even a tween of no length
        try {
            advance(e, dt);
        } catch (const std::exception& ex) {  // from a getter or setter: that tween is over
            Log::error(std::string("exception in tween") + describe(e) + ": " + ex.what());
            finish(e, false);
        }
    }
    std::erase_if(tweens_, [](const std::unique_ptr<TweenEntry>& e) { return e->ended; });
}

void TweenSystem::sceneWillUnload() {
    for (const auto& e : tweens_)
        if (!e->ended && !e->linked) finish(*e, false);
}

}  // namespace zv

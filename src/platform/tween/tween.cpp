/*
 * Creates tweens and changes them through their handles. A factory wraps the animated value in a
 * track, which reads the start and writes the value for a given eased progress; the track goes
 * into an entry that the tween system owns, and the caller gets back only an id. Settings look the
 * entry up by that id and write into it, doing nothing once it is gone. Delay, relative mode and
 * "from" are accepted only until the track has begun, because the start and end values are fixed
 * by then.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/object.hpp"
#include "platform/tween/tween_entry.hpp"
#include "platform/tween/tween_system.hpp"

namespace zv {
namespace {

constexpr float add(float a, float b) {
    return a + b;
}
constexpr Vec2 add(Vec2 a, Vec2 b) {
    return a + b;
}
constexpr Vec3 add(Vec3 a, Vec3 b) {
    return a + b;
}
// Sums all four channels, opacity included, without clamping, so a relative colour tween offsets
// opacity too.
constexpr Color add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

/// A value reached through a getter and a setter, moved from `start` to `end`.
template <class T>
class ValueTrack final : public TweenTrack {
  public:
    // `end` is kept as given: a target, an offset if the tween is made relative, or the start if
    // it becomes a "from" tween. begin() or makeFrom() later turns it into the real end value.
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void begin() override {
        if (from_) return;  // both ends were fixed when the tween became a "from" tween
        // Read only now, so changes made during the delay count. A relative end is resolved from
        // it once: start 3 with offset 2 ends at 5.
        start_ = get_();
        if (relative_) end_ = add(start_, end_);
    }
    void apply(float e) override {
        // The ends are written exactly: a finished move sits on its target, not a rounding away.
        if (e == 1.0f)
            set_(end_);
        else if (e == 0.0f)
            set_(start_);
        else
            set_(lerp(start_, end_, e));
    }
    void makeFrom() override {
        // A second call would read the start value just written as the current one and lose the
        // real end.
        if (from_) return;
        T current = get_();
        // With a current value of 10 and a given value of 4, the tween runs from 4 to 10, or from
        // 14 to 10 when relative. The relative flag is read here, so setting it after from()
        // changes nothing.
        start_ = relative_ ? add(current, end_) : end_;
        end_ = current;
        from_ = true;
        set_(start_);
    }
    void setRelative(bool relative) override { relative_ = relative; }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
    bool relative_ = false;
    bool from_ = false;
};

/// A scale that swings around its start and comes to rest there.
class PunchTrack final : public TweenTrack {
  public:
    // At least one swing is kept even for a vibrato of 0 or less. An elasticity of 0 removes the
    // opposite half of each swing, and 1 leaves it at full size.
    PunchTrack(Object& o, Vec3 punch, int vibrato, float elasticity)
        : object_(&o),
          punch_(punch),
          vibrato_(std::max(1, vibrato)),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

    void begin() override { start_ = object_->transform().localScale(); }
    void apply(float e) override {
        // Overshooting curves can pass values outside 0..1; beyond 1 the factor 1 - e would turn
        // negative and flip the swing.
        e = std::clamp(e, 0.0f, 1.0f);
        if (e == 0.0f || e == 1.0f) {
            object_->transform().setLocalScale(start_);
            return;
        }
        // The sine makes `vibrato_` full turns while 1 - e shrinks it. With 10 swings, e = 0.025
        // is a peak of 0.975 times the punch; e = 0.075 is a trough, -0.925 times the punch at
        // elasticity 1 and half that at 0.5.
        float wave = std::sin(2.0f * kPi * static_cast<float>(vibrato_) * e);
        if (wave < 0.0f) wave *= elasticity_;
        object_->transform().setLocalScale(start_ + punch_ * ((1.0f - e) * wave));
    }

  private:
    Object* object_;  // valid while the tween runs: the system ends it when the object goes
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 start_{};
};

/// A position that visits random offsets around its start and returns there; the offsets are drawn
/// when the tween is made, so a run with the same seed shakes the same way.
class ShakeTrack final : public TweenTrack {
  public:
    // Draws random numbers in a fixed order: the first angle, then for each shake a turn (except
    // for the first shake) and a z value, which is drawn even when strength.z is 0. Changing the
    // number or order of draws changes every later shake under the same seed.
    ShakeTrack(Object& o, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
               bool fadeOut, TweenSystem& system)
        : object_(&o) {
        // Vibrato counts shakes per second: 10 over 0.5 s gives 5 shakes, and so 7 points with the
        // zero at each end.
        int shakes = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
        randomness = std::clamp(randomness, 0.0f, 180.0f);
        float angle = system.nextRandom() * 360.0f;
        points_.push_back({});
        for (int i = 0; i < shakes; ++i) {
            // Half a turn sends the next shake to the opposite side; a randomness of 90 spreads it
            // over 90 to 270 degrees from the previous direction.
            if (i > 0) angle += 180.0f + (system.nextRandom() * 2.0f - 1.0f) * randomness;
            // Five fading shakes have sizes 1, 0.8, 0.6, 0.4 and 0.2; the last is still above
            // zero, and the closing point brings the offset home.
            float size = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
            Vec3 p{std::cos(angle * kDeg2Rad) * strength.x * size,
                   std::sin(angle * kDeg2Rad) * strength.y * size,
                   (system.nextRandom() * 2.0f - 1.0f) * strength.z * size};
            if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            points_.push_back(p);
        }
        points_.push_back({});
    }

    void begin() override { start_ = object_->transform().localPosition(); }
    void apply(float e) override {
        e = std::clamp(e, 0.0f, 1.0f);
        if (e == 0.0f || e == 1.0f) {
            object_->transform().setLocalPosition(start_);
            return;
        }
        float along = e * static_cast<float>(points_.size() - 1);
        // Rounding near e = 1 could give the last index, leaving no point i + 1. There are at
        // least three points, so the subtraction cannot wrap. With 7 points, e = 0.25 lands
        // halfway between points 1 and 2.
        size_t i = std::min(static_cast<size_t>(along), points_.size() - 2);
        Vec3 offset = lerp(points_[i], points_[i + 1], along - static_cast<float>(i));
        object_->transform().setLocalPosition(start_ + offset);
    }

  private:
    Object* object_;
    std::vector<Vec3> points_;  // offsets from the start: 0, the shakes, 0
    Vec3 start_{};
};

// Common end of every factory. A negative duration becomes 0, and a null target leaves the entry
// unlinked until setTarget() is called. Ownership of the track passes to the system with the
// entry.
Tween make(std::unique_ptr<TweenTrack> track, float duration, Object* target) {
    auto e = std::make_unique<TweenEntry>();
    e->track = std::move(track);
    e->duration = std::max(0.0f, duration);
    if (target) {
        e->target = target->handle();
        e->linked = true;
    }
    return TweenSystem::get().add(std::move(e));
}

// Callers spell out T, since it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween makeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, Object* target) {
    return make(std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), end), duration, target);
}

// Gives null for an empty handle, without an engine or tween system, or for an id the system does
// not find, so a handle may outlive all of them.
TweenEntry* entryOf(TweenId id) {
    if (id == 0 || !Engine::exists()) return nullptr;
    TweenSystem* s = Engine::current().findSystem<TweenSystem>();
    return s ? s->find(id) : nullptr;
}

}  // namespace

Tween Tween::move(Object& o, Vec3 to, float duration) {
    // The lambdas keep this raw pointer, so the tween has to stay linked to the object that owns
    // the transform; passing &o sets up that link.
    Transform* t = &o.transform();
    return makeValue<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->setPosition(v); }, to, duration,
                           &o);
}

Tween Tween::localMove(Object& o, Vec3 to, float duration) {
    Transform* t = &o.transform();
    return makeValue<Vec3>([t] { return t->localPosition(); }, [t](Vec3 v) { t->setLocalPosition(v); }, to,
                           duration, &o);
}

Tween Tween::localMoveX(Object& o, float to, float duration) {
    Transform* t = &o.transform();
    return makeValue<float>([t] { return t->localPosition().x; },
                            [t](float v) {
                                // The position is read again on every write, so y and z changes
                                // made by other code or tweens survive.
                                Vec3 p = t->localPosition();
                                p.x = v;
                                t->setLocalPosition(p);
                            },
                            to, duration, &o);
}

Tween Tween::localMoveY(Object& o, float to, float duration) {
    Transform* t = &o.transform();
    return makeValue<float>([t] { return t->localPosition().y; },
                            [t](float v) {
                                Vec3 p = t->localPosition();
                                p.y = v;
                                t->setLocalPosition(p);
                            },
                            to, duration, &o);
}

// The angle is interpolated as a plain number: from 350 to 10 it passes 180 halfway instead of
// crossing 360.
Tween Tween::rotate(Object& o, float degrees, float duration) {
    Transform* t = &o.transform();
    return makeValue<float>([t] { return t->rotation(); }, [t](float v) { t->setRotation(v); }, degrees,
                            duration, &o);
}

Tween Tween::localRotate(Object& o, float degrees, float duration) {
    Transform* t = &o.transform();
    return makeValue<float>([t] { return t->localRotation(); }, [t](float v) { t->setLocalRotation(v); },
                            degrees, duration, &o);
}

Tween Tween::scale(Object& o, Vec3 to, float duration) {
    Transform* t = &o.transform();
    return makeValue<Vec3>([t] { return t->localScale(); }, [t](Vec3 v) { t->setLocalScale(v); }, to,
                           duration, &o);
}

Tween Tween::scale(Object& o, float to, float duration) {
    return scale(o, Vec3{to, to, to}, duration);
}

Tween Tween::punchScale(Object& o, Vec3 punch, float duration, int vibrato, float elasticity) {
    return make(std::make_unique<PunchTrack>(o, punch, vibrato, elasticity), duration, &o);
}

Tween Tween::shakePosition(Object& o, float duration, float strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    return shakePosition(o, duration, Vec3{strength, strength, 0.0f}, vibrato, randomness, snapping, fadeOut);
}

Tween Tween::shakePosition(Object& o, float duration, Vec3 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    // The offsets are drawn from this system at the call, not at the start of play, so under one
    // seed the order in which shakes are created matters.
    TweenSystem& s = TweenSystem::get();
    return make(
        std::make_unique<ShakeTrack>(o, duration, strength, vibrato, randomness, snapping, fadeOut, s),
        duration, &o);
}

Tween Tween::to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return makeValue<float>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tween::to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration) {
    return makeValue<Vec2>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tween::to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
    return makeValue<Vec3>(std::move(getter), std::move(setter), end, duration, nullptr);
}

Tween Tween::to(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return makeValue<Color>(std::move(getter), std::move(setter), end, duration, nullptr);
}

int Tween::killAll(Object& o, bool complete) {
    if (!Engine::exists()) return 0;
    TweenSystem* s = Engine::current().findSystem<TweenSystem>();
    return s ? s->killTarget(o, complete) : 0;
}

bool Tween::kill(TweenId id, bool complete) {
    // Makes the result false for an ended tween, and lets get() be reached only when the system is
    // known to exist.
    if (!entryOf(id)) return false;
    return TweenSystem::get().kill(id, complete);
}

bool Tween::isTweening(Object& o) {
    if (!Engine::exists()) return false;
    TweenSystem* s = Engine::current().findSystem<TweenSystem>();
    return s && s->hasTarget(o);
}

Tween& Tween::setEase(Ease ease) {
    if (TweenEntry* e = entryOf(id_)) e->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // Ignored once playing has begun; a negative delay counts as none.
    if (TweenEntry* e = entryOf(id_); e && !e->started) e->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenEntry* e = entryOf(id_)) {
        // Any negative count means for ever and 0 becomes 1, so the entry holds either -1 or a
        // positive number.
        e->loops = loops < 0 ? -1 : std::max(1, loops);
        e->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (TweenEntry* e = entryOf(id_); e && !e->started) e->track->setRelative(relative);
    return *this;
}

Tween& Tween::from() {
    if (TweenEntry* e = entryOf(id_); e && !e->started) e->track->makeFrom();
    return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
    if (TweenEntry* e = entryOf(id_)) e->unscaled = unscaled;
    return *this;
}

Tween& Tween::setTarget(Object& o) {
    // Replaces an earlier link instead of adding a second one. The entry stores a handle, which
    // can read empty after the object is gone, where a raw pointer would dangle.
    if (TweenEntry* e = entryOf(id_)) {
        e->target = o.handle();
        e->linked = true;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenEntry* e = entryOf(id_)) e->onComplete = std::move(fn);
    return *this;
}

Tween Tween::then(Tween next) {
    TweenEntry* e = entryOf(id_);
    TweenEntry* n = entryOf(next.id_);
    // Both tweens must be alive, `next` must not have begun, and a tween cannot wait for itself,
    // as it would never be released. Otherwise no link is made and `next` keeps its own timing.
    // Calling this again on the same tween adds another follower, so one tween can release
    // several.
    if (e && n && n != e && !n->started) {
        n->waiting = true;
        e->next.push_back(n->id);
    }
    return next;
}

void Tween::kill(bool complete) {
    if (entryOf(id_)) TweenSystem::get().kill(id_, complete);
}

// A delayed or chained tween counts as active too, since its entry exists from creation on.
bool Tween::isActive() const {
    return entryOf(id_) != nullptr;
}

}  // namespace zv

#pragma once
// Tweens: a value moved from a start to an end over a duration, eased, on game time (it stands still
// at time scale 0 unless it asks for unscaled time). The engine advances every tween once per frame,
// after the delayed calls and routines and before rendering.
//
//   zv::Tween::move(ball, wait, 1.3f).setEase(zv::Ease::Linear).onComplete([this] { ready(); });
//   zv::Tween::localMoveY(star, 1000.0f, 0.5f).from().setDelay(1.5f).setEase(zv::Ease::OutBounce);
//
// A tween of an object (every transform tween, and a value tween given `setTarget`) is linked to it:
// it ends silently, without its completion callback, when the object is destroyed, and
// `killAll(object)` stops it. A value tween without a target ends silently when the scene unloads,
// since its getter and setter usually reach into the scene.
//
// The start value is read when the tween starts playing (after its delay); a "from" tween instead
// jumps to the given value at once and animates back to the value it had when `from()` was called.
// Tweens keep playing on inactive objects. A tween made during a frame first moves in that frame's
// tween phase; one made inside a completion callback first moves in the next frame. A completion
// callback or setter that throws is logged and dropped (a throwing setter ends its tween).

#include <cstdint>
#include <functional>

#include "platform/engine/math.hpp"
#include "platform/tween/ease.hpp"

namespace zv {

class Object;

/// Identifies a tween; 0 is no tween. Ids are never reused while the engine lives.
using TweenId = std::uint64_t;

/// How a looping tween starts its next cycle.
enum class LoopType {
    Restart,  ///< jump back to the start value
    Yoyo,     ///< play backwards, then forwards again
};

/// A small handle to a tween. Copies refer to the same tween; once the tween has ended or been
/// killed every call on the handle does nothing and `isActive()` is false.
class Tween {
  public:
    Tween() = default;

    // Transform tweens, linked to the object. Angles in degrees (counter-clockwise), durations in seconds.
    /// Moves the object's world position to `to`.
    static Tween move(Object& object, Vec3 to, float duration);
    /// Moves the object's local position to `to`.
    static Tween localMove(Object& object, Vec3 to, float duration);
    /// Moves only the local x (the other axes stay free for other code or tweens).
    static Tween localMoveX(Object& object, float to, float duration);
    /// Moves only the local y.
    static Tween localMoveY(Object& object, float to, float duration);
    /// Turns the world rotation to `degrees`, the plain way from the current value (no wrapping).
    static Tween rotate(Object& object, float degrees, float duration);
    /// Turns the local rotation to `degrees`, the plain way from the current value (no wrapping).
    static Tween localRotate(Object& object, float degrees, float duration);
    /// Scales the local scale to `to`.
    static Tween scale(Object& object, Vec3 to, float duration);
    /// Scales the local scale to (to, to, to).
    static Tween scale(Object& object, float to, float duration);
    /// Punches the local scale towards start + `punch` and lets it swing back to the start: `vibrato`
    /// swings over the duration, shrinking to nothing; `elasticity` (0..1) is how far each swing goes
    /// past the start on the opposite side. Ends exactly at the start scale.
    static Tween punchScale(Object& object, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    /// Shakes the local position around its start and ends exactly there: `vibrato` shakes per second
    /// (at least one), each at up to `strength` units per axis; each shake's direction turns from the
    /// reverse of the previous one by up to `randomness` degrees; `snapping` rounds offsets to whole
    /// units; `fadeOut` shrinks the shakes towards the end. Random but repeatable: see TweenSystem::setSeed.
    static Tween shakePosition(Object& object, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    /// As above with a strength per axis (z is shaken only when strength.z is not 0).
    static Tween shakePosition(Object& object, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // Value tweens: any value reached through a getter and a setter (colours and opacities of
    // sprites, texts and images, camera sizes, ...). Link them with `setTarget` where they belong to one.
    /// Animates a float from `getter()` to `end`.
    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    /// Animates a Vec2 from `getter()` to `end`.
    static Tween to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
    /// Animates a Vec3 from `getter()` to `end`.
    static Tween to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
    /// Animates a Color (every channel, opacity included) from `getter()` to `end`.
    static Tween to(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);

    // Stopping
    /// Kills every tween linked to `object` (not its children's); with `complete` each first jumps to
    /// its end value and runs its completion callback. Returns how many were killed.
    static int killAll(Object& object, bool complete = false);
    /// Kills the tween `id`, as `killAll` does; false when it had already ended.
    static bool kill(TweenId id, bool complete = false);
    /// True while at least one tween linked to `object` is alive (playing, delayed or chained).
    static bool isTweening(Object& object);

    // Settings: each returns the handle for chaining and is meant to be called right after creation.
    /// Sets the easing curve (default OutQuad).
    Tween& setEase(Ease ease);
    /// Waits `seconds` before playing (once, not before every loop).
    Tween& setDelay(float seconds);
    /// Plays `loops` cycles in all (-1: for ever, so the completion callback never runs).
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// Treats the end value as an offset from the start value (call it before `from()`).
    Tween& setRelative(bool relative = true);
    /// Makes the given value the start: jumps there now and animates to the current value.
    Tween& from();
    /// Runs on real time instead of game time (keeps running at time scale 0).
    Tween& setUnscaledTime(bool unscaled = true);
    /// Links the tween to `object` (see the top of this file).
    Tween& setTarget(Object& object);
    /// Runs `fn` once, when the last cycle ends (or on a completing kill). Replaces an earlier callback.
    Tween& onComplete(std::function<void()> fn);
    /// Holds `next` back and starts it (its delay first) when this tween completes; when this tween
    /// is killed without completing, `next` is killed too. Returns `next`, so that
    /// `a.then(b).then(c)` plays a, b and c in turn.
    Tween then(Tween next);

    // Control
    /// Ends the tween now; with `complete` it first jumps to its end value and runs its callback.
    void kill(bool complete = false);
    /// Same as kill(true).
    void complete() { kill(true); }
    /// True until the tween has ended or been killed.
    bool isActive() const;
    /// The tween's id (0 for an empty handle).
    TweenId id() const { return id_; }

  private:
    friend class TweenSystem;
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id_ = 0;
};

}  // namespace zv

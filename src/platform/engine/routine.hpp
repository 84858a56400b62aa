#pragma once
// Timed routines: C++ coroutines owned by a component. A routine waits with
//   co_await zv::WaitForSeconds{0.5f};   // game time (stands still at time scale 0)
//   co_await zv::WaitForSecondsRealtime{1};  // unscaled time
//   co_await zv::NextFrame{};            // after the next frame's per-frame callbacks
//   co_await zv::NextPhysicsStep{};      // after the next physics step's callbacks
//   co_await zv::EndOfFrame{};           // at the end of this frame, after rendering
// and ends with its owner (destroyed, or its object deactivated).

#include <exception>
#include <functional>
#include <utility>
#include "platform/compat/coroutine.hpp"

namespace zv {

/// When a suspended routine wants to run again.
enum class WakeKind { Now, GameTime, RealTime, NextFrame, PhysicsStep, EndOfFrame, Until };

struct WakeCondition {
    WakeKind kind = WakeKind::Now;
    double at = 0;                    ///< for GameTime / RealTime: the time to wake at
    std::function<bool()> predicate;  ///< for Until
};

/// The coroutine type of a timed routine; start it with `Component::startRoutine`.
class Routine {
  public:
    struct promise_type {
        WakeCondition wake;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }

  private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

namespace detail {
template <class Derived>
struct WakeAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wake = static_cast<const Derived*>(this)->condition();
    }
    void await_resume() const noexcept {}
};
double gameTimeNow();
double realTimeNow();
}  // namespace detail

/// Waits `seconds` of game time.
struct WaitForSeconds : detail::WakeAwaiter<WaitForSeconds> {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    WakeCondition condition() const { return {WakeKind::GameTime, detail::gameTimeNow() + seconds, {}}; }
};
/// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime : detail::WakeAwaiter<WaitForSecondsRealtime> {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    WakeCondition condition() const { return {WakeKind::RealTime, detail::realTimeNow() + seconds, {}}; }
};
/// Resumes in the next frame, after the per-frame callbacks.
struct NextFrame : detail::WakeAwaiter<NextFrame> {
    WakeCondition condition() const { return {WakeKind::NextFrame, 0, {}}; }
};
/// Resumes after the next physics step's per-step callbacks.
struct NextPhysicsStep : detail::WakeAwaiter<NextPhysicsStep> {
    WakeCondition condition() const { return {WakeKind::PhysicsStep, 0, {}}; }
};
/// Resumes at the end of the current frame, after rendering.
struct EndOfFrame : detail::WakeAwaiter<EndOfFrame> {
    WakeCondition condition() const { return {WakeKind::EndOfFrame, 0, {}}; }
};
/// Resumes in the first frame (checked after the per-frame callbacks) in which `pred` is true.
struct WaitUntil : detail::WakeAwaiter<WaitUntil> {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    WakeCondition condition() const { return {WakeKind::Until, 0, pred}; }
};

}  // namespace zv

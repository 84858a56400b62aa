#pragma once
// Private to src/platform/tween/: one tween's state, as the system keeps it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"
#include "platform/tween/tween.hpp"

namespace zv {

/// What a tween animates: reads its start once, then writes the value for each eased progress.
class TweenTrack {
  public:
    virtual ~TweenTrack() = default;
    /// Reads the start value; called once, when the tween starts playing.
    virtual void begin() = 0;
    /// Writes the value at eased progress `e` (0 = start, 1 = end; may overshoot).
    virtual void apply(float e) = 0;
    /// Turns the tween into a "from" tween: jump to the given value now, end at the current one.
    virtual void makeFrom() {}
    /// Treats the end value as an offset from the start.
    virtual void setRelative(bool) {}
};

struct TweenEntry {
    TweenId id = 0;
    std::unique_ptr<TweenTrack> track;
    Handle<Object> target;
    bool linked = false;  // ends silently once `target` reads empty
    float duration = 0;
    float delayLeft = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // cycles in all; -1 for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;  // the track's begin() has run
    bool waiting = false;  // held back until the tween before it in a chain completes
    bool ended = false;
    double elapsed = 0;  // playing time since the start, over all cycles
    std::uint64_t bornPass = 0;
    std::function<void()> onComplete;
    std::vector<TweenId> next;  // chained tweens released on completion
};

}  // namespace zv

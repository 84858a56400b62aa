/*
 * Derives opacity from the start time each frame instead of counting down.
 */
#include "targets/linear_fade.hpp"

#include "platform/engine/time.hpp"

namespace zorvane {

void LinearFade::restartFade(int seconds) {
    fadeTime = seconds;
    startTime = zv::Time::time();
}

std::optional<float> LinearFade::stepFade() {
    timeLeft = startTime + static_cast<float>(fadeTime) - zv::Time::time();
    // Also ends a zero-second fade here, before the division. With 3 s of 12 gone, the result is 9
    // / 12 = 0.75.
    if (!(timeLeft > 0)) return std::nullopt;
    return timeLeft / static_cast<float>(fadeTime);
}

}  // namespace zorvane

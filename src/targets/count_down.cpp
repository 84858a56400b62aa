/*
 * Runs a routine that lowers timeLeft while update shows the value and raises the level-end flag
 * from it.
 */
#include "targets/count_down.hpp"

#include <charconv>

#include "platform/compat/charconv.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/text.hpp"
#include "progress/game_script.hpp"

namespace zorvane {

namespace {

// The shortest decimal that reads back as the same float: 1.5, 0.5, -0.5, 1.
std::string plainDecimal(float value) {
    char buffer[32];
    auto [end, ec] = zv::floatToChars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace

void CountDown::start() {
    startRoutine(countDownRoutine());
    // The routine's waits run on game time, so at time scale 0 the count would stand still.
    zv::Time::setTimeScale(1.0f);
}

zv::Routine CountDown::countDownRoutine() {
    // Has no end of its own, so the shown number goes on below zero: 1.5, 0.5, -0.5.
    for (;;) {
        co_await zv::WaitForSeconds{1.0f};
        timeLeft -= 1.0f;
    }
}

void CountDown::update() {
    if (countdown) countdown->text = plainDecimal(timeLeft);
    if (timeLeft < 1.0f) GameScript::isGameOver = true;
}

ZV_COMPONENT(CountDown, f) {
    f.field("timeLeft", &CountDown::timeLeft);
    f.field("countdown", &CountDown::countdown);
}

}  // namespace zorvane

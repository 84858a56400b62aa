/*
 * Keeps no state of its own: each call reads or writes the clock of the current engine. While a
 * physics step runs, time and delta switch to the fixed values, so the same code works in frame
 * and physics callbacks.
 */
#include "platform/engine/time.hpp"

#include "platform/engine/engine.hpp"

namespace zv {

namespace {
Engine::Clock& clk() {
    return Engine::current().clock();
}
constexpr float kFixedDelta = 0.02f;
}  // namespace

float Time::time() {
    return static_cast<float>(clk().inFixed ? clk().fixedTime : clk().time);
}
double Time::timeDouble() {
    return clk().inFixed ? clk().fixedTime : clk().time;
}
float Time::deltaTime() {
    return clk().inFixed ? kFixedDelta : clk().delta;
}
float Time::unscaledTime() {
    return static_cast<float>(clk().unscaled);
}
float Time::unscaledDeltaTime() {
    return clk().unscaledDelta;
}
float Time::timeScale() {
    return clk().scale;
}
// A negative scale is stored as 0, so -1 stops game time instead of running it backwards.
void Time::setTimeScale(float scale) {
    clk().scale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() {
    return kFixedDelta;
}
float Time::fixedTime() {
    return static_cast<float>(clk().fixedTime);
}
int Time::frameCount() {
    return clk().frame;
}
int Time::targetFrameRate() {
    return clk().targetFps;
}
void Time::setTargetFrameRate(int fps) {
    clk().targetFps = fps;
}
bool Time::inFixedStep() {
    return clk().inFixed;
}
// Kept apart from the scale, which therefore survives a hold unchanged.
void Time::holdGameClock(bool held) {
    clk().held = held;
}
bool Time::gameClockHeld() {
    return clk().held;
}

}  // namespace zv

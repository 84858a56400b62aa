// Box2D's profiling timer, without the clock.
//
// Box2D times its own work for b2World::GetProfile(): every step starts four timers, every island
// one more, every time-of-impact query another, each reading the wall clock (gettimeofday) when
// it starts and when it is read. The game never reads that profile, and in a level where a
// bottle's pieces tumble those clock reads were about 5 % of a headless attempt.
//
// These definitions take the place of the library's own b2Timer: calls from inside libbox2d to
// its exported functions go through the dynamic linker, which binds them to the executable's
// definitions first, and a static libbox2d never pulls in its own timer once these are defined.
// They behave as Box2D's timer does on a platform it has no clock for (it reads 0 ms); nothing
// of the simulation depends on a timer, so every body moves exactly as before.

#include <box2d/b2_timer.h>

b2Timer::b2Timer() {
    Reset();
}

void b2Timer::Reset() {
#if defined(__linux__) || defined(__APPLE__)
    m_start_sec = 0;
    m_start_usec = 0;
#endif
}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

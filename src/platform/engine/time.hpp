#pragma once
// Game time, frame time and the time scale. Game time stands still at time scale 0.

namespace zv {

class Time {
  public:
    static float time();               ///< game time in seconds since start (scaled)
    /// Game time as the engine keeps it: unlike time(), the difference of two readings does not
    /// lose precision the longer the game has run.
    static double timeDouble();
    static float deltaTime();          ///< this frame's scaled time; the step length inside physics steps
    static float unscaledTime();       ///< seconds since start, ignoring the time scale
    static float unscaledDeltaTime();  ///< this frame's real length
    static float timeScale();          ///< 1 normally, 0 while paused
    static void setTimeScale(float scale);
    static float fixedDeltaTime();  ///< the physics step: 0.02 s of game time
    static float fixedTime();       ///< game time of the current/last physics step
    static int frameCount();        ///< frames run so far
    static int targetFrameRate();   ///< the requested frame rate (the window honours it)
    static void setTargetFrameRate(int fps);
    static bool inFixedStep();  ///< true while physics-step callbacks run
    /// Holds game time still whatever the time scale (a full-screen advertisement is up); real
    /// time goes on. Released by holdGameClock(false).
    static void holdGameClock(bool held);
    static bool gameClockHeld();
};

}  // namespace zv

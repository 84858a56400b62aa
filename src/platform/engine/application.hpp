#pragma once
// The application as a whole: a request to quit that the frame loop honours.

namespace zv {

class Application {
public:
    /// Asks the game to close at the end of the current frame (the window loop stops).
    static void quit();
    /// True once quit() was called (until clearQuit()).
    static bool quitRequested();
    /// Forgets a quit request (a new run of the loop, tests).
    static void clearQuit();
};

}  // namespace zv

#pragma once
// A scripted player for the window: replays a few lines of taps and keys through zv::InputFeed, one
// frame at a time, so end-to-end checks drive the real game the way a player would.
//
// One step per line; blank lines and lines starting with '#' are skipped. A line may begin with a
// delay in seconds of unscaled game time, counted from the end of the step before:
//
//   2.5 tap Canvas/UIComponents/play   press and release on the centre of that UI object
//   key escape [SECONDS]               press a key (escape space return f11 left right up down tab
//                                      shift pageup pagedown p), hold it that long, release it
//   pad south [SECONDS]                the same with a button of a virtual gamepad (south east west
//                                      north back start lb rb up down left right lt rt), which is
//                                      plugged in through SDL's virtual joystick at the first pad step
//   wait-scene LEVEL1 [SECONDS]        wait until that scene is active (default 30 s, else the run fails)
//   pull -3,-1                         press on the ball waiting at the slingshot, drag it to that
//                                      offset (world units) from the bands' rest point, release
//   hold -3,-1                         the same pull, left held at that offset (pictures of a pull)
//   wait-result [SECONDS]              wait until a result panel shows (default 60 s)
//   snap FILE.png                      save what the screen shows now (a look at a run)
//   quit                               close the window
//
// A tap waits up to 10 s for its object (found by path "A/B/C" or by name) to be active, to have
// a RectTransform and to be what a press on its centre hits (nothing covering it); the press goes in
// on the next frame and the release on the one after. A pull waits up to 60 s for a ball to be ready
// in state Playing, then drags over 10 frames, as play-level does.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/input.hpp"
#include "platform/engine/math.hpp"

namespace zorvane {

class InputScript {
  public:
    /// One line of a script.
    struct Step {
        enum class Kind { Tap, Key, Pad, WaitScene, Pull, WaitResult, Snap, Quit };
        Kind kind = Kind::Quit;
        float delay = 0;       ///< seconds to wait before the step starts
        std::string target;    ///< object path, key name or scene name
        float timeout = 30;    ///< for WaitScene, Pull and WaitResult: seconds before the run fails
        float dx = 0, dy = 0;  ///< for Pull: the offset from the rest point, world units
        bool release = true;   ///< for Pull: let go at the end (false: "hold")
        float hold = 0;        ///< for Key and Pad: seconds between press and release
        int line = 0;          ///< where the step is written, for messages
    };
    /// What a frame of the script left behind.
    enum class Status { Running, Finished, Quit, Failed };

    /// Reads a script; throws std::runtime_error naming the line of the first bad step.
    static InputScript parse(const std::string& text, const std::string& sourceName = "script");
    /// Reads a script file; throws std::runtime_error when it cannot be read or parsed.
    static InputScript load(const std::filesystem::path& file);

    /// Runs the script for one frame (the engine's frame has just run); feeds input for the next one.
    Status advance();
    /// Why the script failed (valid after advance() returned Failed).
    const std::string& error() const { return error_; }
    /// The parsed steps.
    const std::vector<Step>& steps() const { return steps_; }

  private:
    // The names of keys and pad buttons in scripts; false for a name that is none of them.
    static bool keyNamed(const std::string& name, zv::Key& out);
    static bool padButtonNamed(const std::string& name, zv::PadButton& out);

    Status fail(const std::string& message);

    std::vector<Step> steps_;
    std::string source_;
    size_t next_ = 0;             // the step being done
    float stepStart_ = -1;        // unscaled time the current step began waiting (-1: not yet)
    int phase_ = 0;               // 0: not pressed yet, then the frames of the press and drag
    std::vector<zv::Vec2> path_;  // a pull's screen points, from the press to the release
    float tapX_ = 0, tapY_ = 0;   // where the press went in, game-view pixels
    float pressedAt_ = 0;         // unscaled time of the press of a held key or pad button
    float padReadyAt_ = -1;       // unscaled time the virtual pad is seen by the game (-1: not plugged)
    std::string error_;
};

}  // namespace zorvane

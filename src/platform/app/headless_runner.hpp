#pragma once
// Runs the current engine without a window: frames of 1/60 s as fast as the CPU allows, drawn by the
// software renderer onto an off-screen picture, or not drawn at all (the solver).

#include <memory>
#include <string>

namespace zv {

class SurfaceTarget;

class HeadlessRunner {
  public:
    /// `render`: draw each frame onto a `width` x `height` picture; otherwise draw nothing. The
    /// engine must exist and outlive the runner.
    explicit HeadlessRunner(bool render = true, int width = 1920, int height = 1080);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    /// Runs `frames` frames of 1/60 s.
    void runFrames(int frames);
    /// Runs frames of 1/60 s until `seconds` of time have passed (rounded to whole frames).
    void runSeconds(float seconds);
    /// As runSeconds, drawing none of the frames: the game steps as fast as it can to the moment
    /// a picture is taken of. The last picture drawn stays as it was.
    void skipSeconds(float seconds);
    /// The picture of the last frame, or null when not rendering.
    SurfaceTarget* target() const { return target_.get(); }
    /// Writes the last frame as PNG; false with `error` set when not rendering or the write fails.
    bool savePng(const std::string& path, std::string* error = nullptr) const;

  private:
    std::unique_ptr<SurfaceTarget> target_;
};

}  // namespace zv

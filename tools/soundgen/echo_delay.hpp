#pragma once
// A ping-pong echo on the beat: the light delay of the music tracks.

#include <vector>

namespace zorvane::soundgen {

/// Stereo feedback delay whose repeats alternate between the channels. Output is wet only.
class EchoDelay {
public:
  /// Makes an echo `frames` frames long; each repeat is `feedback` (0..0.9) times the last, and
  /// repeats lose their highs a little every time.
  EchoDelay(std::size_t frames, float feedback);
  /// Feeds one stereo frame and returns the wet frame through `outLeft` and `outRight`.
  void process(float left, float right, float& outLeft, float& outRight);

private:
  std::vector<float> left_, right_;
  std::size_t index_ = 0;
  float feedback_;
  float toneLeft_ = 0.0f, toneRight_ = 0.0f;
};

}  // namespace zorvane::soundgen

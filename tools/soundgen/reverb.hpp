#pragma once
// A small stereo room (parallel damped combs into allpasses) that gives the music and the jingles
// some air.

#include <array>
#include <vector>

namespace zorvane::soundgen {

/// Stereo reverberator in the classic comb-and-allpass layout. Output is the wet signal only.
class Reverb {
public:
  /// Makes a room: `size` 0..1 sets the decay time, `damping` 0..1 dulls the tail's highs.
  explicit Reverb(float size = 0.6f, float damping = 0.4f);
  /// Feeds one stereo frame and returns the wet frame through `outLeft` and `outRight`.
  void process(float left, float right, float& outLeft, float& outRight);

private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> buffer;
    std::size_t index = 0;
  };
  float processComb(Comb& comb, float input);
  static float processAllpass(Allpass& allpass, float input);

  float feedback_;
  float damping_;
  std::array<std::array<Comb, 8>, 2> combs_;
  std::array<std::array<Allpass, 4>, 2> allpasses_;
};

}  // namespace zorvane::soundgen

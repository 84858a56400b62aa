/*
 * Turns each dry stereo frame into a wet one: both inputs are summed to mono, eight combs per side
 * run on that sum in parallel, and their total passes through four allpasses in series. The two
 * sides differ only in delay length, which is what gives the output its width. The delay lines
 * carry over between calls, so frames must arrive in time order.
 */
#include "reverb.hpp"

#include <algorithm>

namespace zorvane::soundgen {

namespace {
// Mutually prime delay lengths in frames at 44100 Hz; the right channel is spread a little longer.
constexpr std::array<std::size_t, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassFrames = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
}  // namespace

// Feedback runs from 0.7 to 0.98, so it stays below 1 and the tail dies away; size 0.5 gives 0.84.
Reverb::Reverb(float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t i = 0; i < kCombFrames.size(); ++i) combs_[c][i].buffer.assign(kCombFrames[i] + c * kStereoSpread, 0.0f);
    for (std::size_t i = 0; i < kAllpassFrames.size(); ++i)
      allpasses_[c][i].buffer.assign(kAllpassFrames[i] + c * kStereoSpread, 0.0f);
  }
}

float Reverb::processComb(Comb& comb, float input) {
  const float out = comb.buffer[comb.index];
  // This low-pass sits inside the feedback loop, so highs fade faster with every trip round the
  // buffer.
  comb.store = out * (1.0f - damping_) + comb.store * damping_;
  comb.buffer[comb.index] = input + comb.store * feedback_;
  comb.index = (comb.index + 1) % comb.buffer.size();
  return out;
}

float Reverb::processAllpass(Allpass& allpass, float input) {
  const float delayed = allpass.buffer[allpass.index];
  allpass.buffer[allpass.index] = input + delayed * 0.5f;
  allpass.index = (allpass.index + 1) % allpass.buffer.size();
  return delayed - input;
}

void Reverb::process(float left, float right, float& outLeft, float& outRight) {
  const float input = (left + right) * kInputGain;
  float out[2] = {0.0f, 0.0f};
  for (std::size_t c = 0; c < 2; ++c) {
    for (Comb& comb : combs_[c]) out[c] += processComb(comb, input);
    for (Allpass& allpass : allpasses_[c]) out[c] = processAllpass(allpass, out[c]);
  }
  outLeft = out[0];
  outRight = out[1];
}

}  // namespace zorvane::soundgen

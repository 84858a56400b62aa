/*
 * Exercises the sample operations of Sound: mixing with offset, gain, pan and wrap, then fades,
 * peak level and limiting. The tests fill buffers with known values, change them in place and read
 * them back by frame and channel. No state passes between tests.
 */
#include "sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sg = zorvane::soundgen;

namespace {

/// A mono burst of `frames` frames, all at `value`.
sg::Sound makeBurst(std::size_t frames, float value) {
  sg::Sound s(1, frames);
  for (float& v : s.samples()) v = value;
  return s;
}

TEST(Sound, MixPastTheEndWrapsOnlyWhenAsked) {
  const struct {
    std::ptrdiff_t offset;
    bool wrap;
    std::vector<float> expected;
  } cases[] = {
      {3, false, {0, 0, 0, 1, 1}},
      {3, true, {1, 0, 0, 1, 1}},
      {-1, false, {1, 1, 0, 0, 0}},
      {-1, true, {1, 1, 0, 0, 1}},
      {4, true, {1, 1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    sg::Sound target(1, 5);
    // A burst of three at offset 3 covers frames 3, 4 and 5: frame 5 is dropped, or lands on 0
    // with wrap. At offset -1 it covers -1, 0 and 1, and wrap sends -1 to frame 4.
    target.mixSound(makeBurst(3, 1.0f), c.offset, 1.0f, 0.0f, c.wrap);
    std::vector<float> got(target.samples().begin(), target.samples().end());
    EXPECT_EQ(got, c.expected) << "offset " << c.offset << " wrap " << c.wrap;
  }
}

TEST(Sound, PanKeepsTheCentreAtUnityAndMovesMonoToOneSide) {
  const struct {
    float pan;
    float left, right;
  } cases[] = {{-1.0f, 1.41421f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.41421f}};
  for (const auto& c : cases) {
    sg::Sound stereo(2, 1);
    // 0.5 times gain 2 gives 1 per channel at the centre. A hard pan expects 1.41421 on one side,
    // whose square 2 equals the centre's 1 + 1, so the power holds.
    stereo.mixSound(makeBurst(1, 0.5f), 0, 2.0f, c.pan);
    EXPECT_NEAR(stereo.at(0, 0), c.left, 1e-4f) << "pan " << c.pan;
    EXPECT_NEAR(stereo.at(0, 1), c.right, 1e-4f) << "pan " << c.pan;
  }
  // Stereo into mono averages the channels.
  sg::Sound mono(1, 1);
  sg::Sound stereo(2, 1);
  stereo.at(0, 0) = 1.0f;
  mono.mixSound(stereo, 0);
  EXPECT_FLOAT_EQ(mono.at(0, 0), 0.5f);
}

TEST(Sound, FadesReachSilenceAtBothEndsAndLeaveTheMiddle) {
  sg::Sound s = makeBurst(sg::kSampleRate, 0.8f);
  // Over 441 frames a raised cosine climbs by at most (pi / 2) / 441, about 0.00356 of full level
  // per frame, hence the bound of 0.004 below.
  s.applyFades(0.01, 0.05);
  EXPECT_EQ(s.at(0, 0), 0.0f);
  EXPECT_EQ(s.at(s.frames() - 1, 0), 0.0f);
  EXPECT_FLOAT_EQ(s.at(s.frames() / 2, 0), 0.8f);
  // The ramps rise smoothly: no step bigger than a raised cosine over 441 frames allows.
  for (std::size_t i = 1; i < 441; ++i) ASSERT_LT(s.at(i, 0) - s.at(i - 1, 0), 0.8f * 0.004f);
  // Fades longer than the sound do not run off its ends.
  sg::Sound tiny = makeBurst(3, 1.0f);
  tiny.applyFades(1.0, 1.0);
  EXPECT_EQ(tiny.at(0, 0), 0.0f);
}

TEST(Sound, SetPeakLevelsTheLoudestSampleAndLeavesSilenceAlone) {
  sg::Sound s(1, 3);
  s.at(1, 0) = -0.25f;
  s.at(2, 0) = 0.1f;
  s.setPeak(-1.0f);
  EXPECT_NEAR(s.getPeak(), sg::fromDb(-1.0f), 1e-6f);
  EXPECT_NEAR(s.at(2, 0) / s.at(1, 0), -0.4f, 1e-6f);
  sg::Sound silent(1, 3);
  // Silence has a peak of 0, so no gain can bring it to the target level.
  silent.setPeak(-1.0f);
  EXPECT_EQ(silent.getPeak(), 0.0f);
}

}  // namespace

namespace {

TEST(Sound, LimitPeaksLeavesQuietSamplesAndBendsLoudOnesBelowTheCeiling) {
  const std::vector<float> in = {0.1f, -0.5f, 0.6f, -0.9f, 3.0f, -30.0f};
  sg::Sound s(1, in.size());
  std::copy(in.begin(), in.end(), s.samples().begin());
  s.limitPeaks(0.5f, 0.8f);
  // Up to 0.5 the samples must come through unchanged, hence the exact comparison; -0.5 sits right
  // on the threshold.
  EXPECT_EQ(s.at(0, 0), 0.1f);
  EXPECT_EQ(s.at(1, 0), -0.5f);
  for (std::size_t i = 2; i < in.size(); ++i) {
    EXPECT_LE(std::fabs(s.at(i, 0)), 0.8f) << in[i];
    EXPECT_GT(std::fabs(s.at(i, 0)), 0.5f) << in[i];
    EXPECT_EQ(std::signbit(s.at(i, 0)), std::signbit(in[i])) << in[i];
  }
  // Louder stays louder: the order of the peaks survives.
  EXPECT_LT(s.at(2, 0), std::fabs(s.at(3, 0)));
  EXPECT_LT(std::fabs(s.at(3, 0)), s.at(4, 0));
}

}  // namespace

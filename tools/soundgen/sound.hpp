#pragma once
// A block of float samples: the unit every voice, effect and clip of the sound generator works on.

#include <cstddef>
#include <span>
#include <vector>

namespace zorvane::soundgen {

/// Frames per second of every clip the generator writes.
inline constexpr int kSampleRate = 44100;

/// Interleaved float samples (nominal range -1..1) with one or two channels at kSampleRate.
class Sound {
public:
  /// Makes `frames` frames of silence with `channels` channels (1 or 2).
  Sound(int channels, std::size_t frames);
  /// Makes silence lasting `seconds` (rounded to the nearest frame).
  static Sound makeSilence(int channels, double seconds);

  /// Number of channels (1 mono, 2 stereo).
  int channels() const { return channels_; }
  /// Number of frames (samples per channel).
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  /// Length in seconds.
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  /// Sample of one channel in one frame.
  float& at(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
  /// Sample of one channel in one frame.
  float at(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
  /// All samples, interleaved.
  std::span<float> samples() { return samples_; }
  /// All samples, interleaved.
  std::span<const float> samples() const { return samples_; }

  /// Adds `source` scaled by `gain` from frame `offset` on. A mono source into a stereo sound is
  /// placed by `pan` (-1 left, 0 centre, 1 right, equal power). Frames that fall past the end (or
  /// before the start) wrap around when `wrap` is set, so a loop's tails sound at its beginning;
  /// otherwise they are dropped.
  void mixSound(const Sound& source, std::ptrdiff_t offset, float gain = 1.0f, float pan = 0.0f,
                bool wrap = false);
  /// Largest absolute sample value.
  float getPeak() const;
  /// Root mean square over all samples.
  float getRms() const;
  /// Scales every sample so that the peak becomes `peakDb` dBFS (silence stays silence).
  void setPeak(float peakDb);
  /// Bends every sample above `knee` smoothly towards `ceiling` (a soft saturation that keeps the
  /// slope at the knee), so that a few coinciding hits do not set the level of a whole track.
  /// Samples below the knee are unchanged.
  void limitPeaks(float knee, float ceiling);
  /// Multiplies every sample by `gain`.
  void scale(float gain);
  /// Raises the start from silence over `inSeconds` and lowers the end to silence over
  /// `outSeconds` (raised-cosine ramps), so the clip neither starts nor ends with a click.
  void applyFades(double inSeconds, double outSeconds);
  /// Cuts the sound to `frames` frames (or pads it with silence).
  void resize(std::size_t frames);

private:
  int channels_;
  std::vector<float> samples_;
};

/// Converts decibels to a linear gain.
float fromDb(float db);
/// Converts a linear gain to decibels (-inf for 0).
float toDb(float gain);

}  // namespace zorvane::soundgen

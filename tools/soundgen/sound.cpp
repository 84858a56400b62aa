/*
 * Keeps audio in one float buffer of frames times channels and mixes, levels and fades it in
 * place. mixSound adds to what is already there, so sums may pass ±1 until a level is set
 * afterwards. Levelling measures the whole buffer, then multiplies it through scale. setPeak takes
 * decibels, while scale and limitPeaks take linear values.
 */
#include "sound.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvane::soundgen {

// Any channel count other than 2 becomes mono. The buffer is sized from channels_, so that field
// has to be declared before samples_.
Sound::Sound(int channels, std::size_t frames)
    : channels_(channels == 2 ? 2 : 1), samples_(frames * static_cast<std::size_t>(channels_), 0.0f) {}

Sound Sound::makeSilence(int channels, double seconds) {
  return Sound(channels, static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate)));
}

void Sound::mixSound(const Sound& source, std::ptrdiff_t offset, float gain, float pan, bool wrap) {
  const auto length = static_cast<std::ptrdiff_t>(frames());
  if (length == 0) return;
  // Equal-power pan of a mono source; a stereo source keeps its own image.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  // The factor √2 keeps a centred source at unit gain on both sides; hard left gives about 1.41
  // and 0.
  const float panGain[2] = {std::cos(angle) * std::numbers::sqrt2_v<float>,
                            std::sin(angle) * std::numbers::sqrt2_v<float>};
  const auto sourceFrames = static_cast<std::ptrdiff_t>(source.frames());
  for (std::ptrdiff_t i = 0; i < sourceFrames; ++i) {
    std::ptrdiff_t target = offset + i;
    if (wrap) {
      target %= length;
      // The remainder keeps the sign of a negative target: with length 10, -3 stays -3 and becomes
      // 7 here. A source longer than the loop wraps repeatedly and adds onto itself.
      if (target < 0) target += length;
    } else if (target < 0 || target >= length) {
      continue;
    }
    const auto to = static_cast<std::size_t>(target);
    const auto from = static_cast<std::size_t>(i);
    if (channels_ == 1) {
      float v = source.at(from, 0);
      if (source.channels() == 2) v = 0.5f * (v + source.at(from, 1));
      at(to, 0) += gain * v;
    } else if (source.channels() == 1) {
      const float v = source.at(from, 0);
      at(to, 0) += gain * panGain[0] * v;
      at(to, 1) += gain * panGain[1] * v;
    } else {
      at(to, 0) += gain * source.at(from, 0);
      at(to, 1) += gain * source.at(from, 1);
    }
  }
}

float Sound::getPeak() const {
  float peak = 0.0f;
  for (float v : samples_) peak = std::max(peak, std::fabs(v));
  return peak;
}

float Sound::getRms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float v : samples_) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

// A silent clip stays as it is, which also avoids dividing by zero.
void Sound::setPeak(float peakDb) {
  const float peak = getPeak();
  if (peak > 0.0f) scale(fromDb(peakDb) / peak);
}

// Samples up to the knee pass untouched; above it, tanh bends them towards the ceiling, starting
// at slope 1 so there is no kink. With knee 0.5 and ceiling 1, a sample of 1.0 becomes about 0.88.
void Sound::limitPeaks(float knee, float ceiling) {
  const float room = ceiling - knee;
  if (room <= 0.0f) return;
  for (float& v : samples_) {
    const float magnitude = std::fabs(v);
    if (magnitude > knee) v = std::copysign(knee + room * std::tanh((magnitude - knee) / room), v);
  }
}

void Sound::scale(float gain) {
  for (float& v : samples_) v *= gain;
}

void Sound::applyFades(double inSeconds, double outSeconds) {
  const std::size_t n = frames();
  const auto ramp = [](std::size_t i, std::size_t len) {
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(len));
  };
  // Fades are cut to the clip's length, and where the two overlap both apply. A zero-length fade
  // skips its loop, so ramp never divides by zero.
  const std::size_t fadeIn = std::min(n, static_cast<std::size_t>(std::max(0.0, inSeconds) * kSampleRate));
  const std::size_t fadeOut = std::min(n, static_cast<std::size_t>(std::max(0.0, outSeconds) * kSampleRate));
  for (std::size_t i = 0; i < fadeIn; ++i)
    for (int c = 0; c < channels_; ++c) at(i, c) *= ramp(i, fadeIn);
  // The last frame lands exactly on zero.
  for (std::size_t i = 0; i < fadeOut; ++i)
    for (int c = 0; c < channels_; ++c) at(n - 1 - i, c) *= ramp(i, fadeOut);
}

void Sound::resize(std::size_t frameCount) { samples_.resize(frameCount * static_cast<std::size_t>(channels_), 0.0f); }

float fromDb(float db) { return std::pow(10.0f, db / 20.0f); }

// Zero or negative gain has no logarithm to take, so it maps to minus infinity.
float toDb(float gain) { return gain > 0.0f ? 20.0f * std::log10(gain) : -INFINITY; }

}  // namespace zorvane::soundgen

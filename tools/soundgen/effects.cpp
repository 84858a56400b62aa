#include "effects.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "biquad.hpp"
#include "noise.hpp"

namespace zorvane::soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

/// Time of frame `i`, in seconds.
double timeOf(std::size_t i) { return static_cast<double>(i) * kDt; }

/// Adds a decaying sine (one vibrating mode) starting at `start` seconds; `glide` multiplies the
/// frequency per second (1 keeps it steady).
void addMode(Sound& out, double start, double hz, double amp, double tau, double glide = 1.0) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const std::size_t last = std::min(out.frames(), first + static_cast<std::size_t>(7.0 * tau * kSampleRate));
  double phase = 0.0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = timeOf(i - first);
    const double f = hz * std::pow(glide, t);
    if (f >= 0.45 * kSampleRate) break;
    out.at(i, 0) += static_cast<float>(amp * std::min(1.0, t / 0.0005) * std::exp(-t / tau) * std::sin(phase));
    phase += kTwoPi * f * kDt;
  }
}

/// One vibrating mode: frequency, level and decay time constant in seconds.
struct Mode {
  double hz, amp, tau;
};

/// Adds a set of modes that all start at `start` seconds.
void addModes(Sound& out, double start, std::initializer_list<Mode> modes) {
  for (const Mode& m : modes) addMode(out, start, m.hz, m.amp, m.tau);
}

/// Adds filtered noise from `start` seconds with an exponential decay `tau` (and a short rise).
void addNoise(Sound& out, Noise& noise, Biquad filter, double start, double amp, double rise, double tau) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const std::size_t last = std::min(out.frames(), first + static_cast<std::size_t>((rise + 7.0 * tau) * kSampleRate));
  for (std::size_t i = first; i < last; ++i) {
    const double t = timeOf(i - first);
    const double env = (rise > 0.0 ? std::min(1.0, t / rise) : 1.0) * std::exp(-std::max(0.0, t - rise) / tau);
    out.at(i, 0) += static_cast<float>(amp * env) * filter.process(noise.nextSample());
  }
}

/// Fades the ends and sets the level of a finished effect.
Clip finish(Sound sound, float peakDb, double fadeOut = 0.02) {
  sound.applyFades(0.001, fadeOut);
  sound.setPeak(peakDb);
  return Clip{std::move(sound), 0};
}

}  // namespace

Clip makeClick() {
  Sound s = Sound::makeSilence(1, 0.06);
  Noise noise(11);
  addModes(s, 0.0, {{2400.0, 0.6, 0.006}, {1200.0, 0.3, 0.01}});
  addNoise(s, noise, Biquad(Biquad::Shape::BandPass, 5000.0, 1.0), 0.0, 0.3, 0.0, 0.002);
  return finish(std::move(s), -6.0f, 0.01);
}

Clip makeSlingPull() {
  Sound s = Sound::makeSilence(1, 0.42);
  Noise noise(12);
  Biquad body(Biquad::Shape::BandPass, 600.0, 2.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = timeOf(i);
    const double progress = t / s.seconds();
    // Tension rises the pitch; the rubber's creak is a fast, irregular flutter.
    const double f = 150.0 + 260.0 * progress * progress;
    const double creak = 0.6 + 0.4 * std::sin(kTwoPi * (28.0 + 10.0 * progress) * t);
    const double env = std::min(1.0, t / 0.05) * (1.0 - 0.3 * progress);
    body.setFrequency(f * 3.0);
    const double saw = 2.0 * std::fmod(phase, 1.0) - 1.0;
    const float grain = 0.15f * noise.nextSample();
    s.at(i, 0) = static_cast<float>(env * creak) * body.process(static_cast<float>(saw) + grain);
    phase += f * kDt;
  }
  return finish(std::move(s), -4.0f, 0.06);
}

Clip makeGroundTap() {
  Sound s = Sound::makeSilence(1, 0.25);
  Noise noise(13);
  addMode(s, 0.0, 110.0, 0.9, 0.05, 0.3);
  addMode(s, 0.0, 230.0, 0.3, 0.025);
  addNoise(s, noise, Biquad(Biquad::Shape::LowPass, 900.0, 0.7), 0.0, 0.6, 0.0005, 0.012);
  return finish(std::move(s), -3.0f, 0.05);
}

Clip makeWoodTap() {
  Sound s = Sound::makeSilence(1, 0.22);
  Noise noise(14);
  // A plank's first modes are far from harmonic.
  addModes(s, 0.0, {{480.0, 0.7, 0.035}, {1130.0, 0.35, 0.018}, {1870.0, 0.2, 0.01}, {160.0, 0.4, 0.03}});
  addNoise(s, noise, Biquad(Biquad::Shape::BandPass, 2500.0, 1.0), 0.0, 0.5, 0.0, 0.003);
  return finish(std::move(s), -3.0f, 0.04);
}

Clip makeBottleClink() {
  Sound s = Sound::makeSilence(1, 0.5);
  Noise noise(15);
  addModes(s, 0.0, {{2650.0, 0.5, 0.09}, {4120.0, 0.3, 0.06}, {6310.0, 0.15, 0.035}, {1780.0, 0.15, 0.05}});
  addNoise(s, noise, Biquad(Biquad::Shape::HighPass, 3000.0, 0.7), 0.0, 0.3, 0.0, 0.0015);
  return finish(std::move(s), -6.0f, 0.08);
}

Clip makeBallBottle() {
  Sound s = Sound::makeSilence(1, 0.55);
  Noise noise(16);
  addMode(s, 0.0, 180.0, 0.6, 0.03, 0.5);
  addNoise(s, noise, Biquad(Biquad::Shape::LowPass, 1500.0, 0.7), 0.0, 0.5, 0.0005, 0.01);
  // The bottle rings lower and longer when struck hard than when it clinks.
  addModes(s, 0.002, {{1620.0, 0.4, 0.12}, {2890.0, 0.25, 0.08}, {4430.0, 0.12, 0.05}});
  return finish(std::move(s), -4.0f, 0.1);
}

Clip makeBallThrow() {
  Sound s = Sound::makeSilence(1, 0.45);
  Noise noise(17);
  Biquad band(Biquad::Shape::BandPass, 500.0, 1.6);
  Biquad band2(Biquad::Shape::BandPass, 500.0, 1.6);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double progress = timeOf(i) / s.seconds();
    // The air's pitch rises as the ball passes and falls as it goes; loudest just before the middle.
    const double centre = 400.0 + 1400.0 * std::sin(std::numbers::pi * std::pow(progress, 0.7));
    band.setFrequency(centre);
    band2.setFrequency(centre);
    const double env = std::pow(std::sin(std::numbers::pi * std::pow(progress, 0.6)), 2.0);
    s.at(i, 0) = static_cast<float>(env) * band2.process(band.process(noise.nextSample()));
  }
  return finish(std::move(s), -4.0f, 0.03);
}

Clip makeBottleBreak() {
  Sound s = Sound::makeSilence(1, 1.2);
  Noise noise(18);
  // The crack: a bright burst with a little body under it.
  addNoise(s, noise, Biquad(Biquad::Shape::BandPass, 4000.0, 0.7), 0.0, 0.8, 0.001, 0.03);
  addNoise(s, noise, Biquad(Biquad::Shape::BandPass, 700.0, 0.8), 0.0, 0.5, 0.0005, 0.02);
  addMode(s, 0.0, 1450.0, 0.3, 0.05);
  // Then the shards: small glassy pings that thin out and quieten as the pieces settle.
  double t = 0.01;
  while (t < 0.9) {
    const double level = std::exp(-t / 0.3);
    const double hz = noise.nextRange(2500.0, 7500.0);
    addMode(s, t, hz, 0.45 * level * noise.nextRange(0.4, 1.0), noise.nextRange(0.015, 0.05));
    addMode(s, t, hz * noise.nextRange(1.4, 1.7), 0.18 * level, 0.02);
    addNoise(s, noise, Biquad(Biquad::Shape::HighPass, 4000.0, 0.7), t, 0.25 * level, 0.0, 0.002);
    t += noise.nextRange(0.004, 0.03) * (1.0 + 4.0 * t);
  }
  return finish(std::move(s), -3.0f, 0.15);
}

Clip makeBrickImpact() {
  Sound s = Sound::makeSilence(1, 0.35);
  Noise noise(19);
  addMode(s, 0.0, 190.0, 0.6, 0.04, 0.6);
  addModes(s, 0.0, {{420.0, 0.35, 0.025}, {710.0, 0.2, 0.015}});
  // Grit: a dense crumble of noise in the stone's middle range.
  addNoise(s, noise, Biquad(Biquad::Shape::BandPass, 650.0, 0.9), 0.0, 0.9, 0.001, 0.03);
  addNoise(s, noise, Biquad(Biquad::Shape::BandPass, 2200.0, 1.5), 0.0, 0.25, 0.0, 0.01);
  return finish(std::move(s), -3.0f, 0.06);
}

Clip makeStar() {
  Sound s = Sound::makeSilence(1, 0.9);
  // Two quick rising tones, then a bell with a shimmer of high partials.
  addMode(s, 0.0, 1318.5, 0.3, 0.06);
  addMode(s, 0.06, 1760.0, 0.35, 0.08);
  const double start = 0.12;
  addModes(s, start, {{2637.0, 0.5, 0.25}, {2637.0 * 2.76, 0.15, 0.08}, {2637.0 * 1.5, 0.12, 0.15}});
  Noise noise(20);
  for (int k = 0; k < 6; ++k)
    addMode(s, start + 0.05 * k, noise.nextRange(5000.0, 9000.0), 0.06, 0.05);
  return finish(std::move(s), -4.0f, 0.2);
}

}  // namespace zorvane::soundgen

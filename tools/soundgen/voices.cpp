#include "voices.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "biquad.hpp"

namespace zorvane::soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

/// Release of a held note: 1 while held, then an exponential fall with time constant `tau`.
double release(double t, double held, double tau) { return t < held ? 1.0 : std::exp(-(t - held) / tau); }

/// Linear rise over `attack` seconds.
double attackRamp(double t, double attack) { return attack > 0.0 && t < attack ? t / attack : 1.0; }

/// One partial: a sine of `hz` decaying with time constant `tau`, added into `out`. A rotating,
/// shrinking phasor makes it without a sine or an exponential per sample.
void addDecayingPartial(Sound& out, double hz, double amp, double tau) {
  if (hz >= 0.45 * kSampleRate) return;
  const std::size_t n = std::min(out.frames(), static_cast<std::size_t>(7.0 * tau * kSampleRate) + 1);
  const std::complex<double> step = std::polar(std::exp(-kDt / tau), kTwoPi * hz * kDt);
  std::complex<double> phasor(0.0, amp);
  for (std::size_t i = 0; i < n; ++i) {
    out.at(i, 0) += static_cast<float>(phasor.real());
    phasor *= step;
  }
}

/// Band-limited saw (polyBLEP) with phase in [0, 1).
double polyBlepSaw(double phase, double increment) {
  double v = 2.0 * phase - 1.0;
  if (phase < increment) {
    const double t = phase / increment;
    v -= t + t - t * t - 1.0;
  } else if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    v -= t * t + t + t + 1.0;
  }
  return v;
}

/// Short band-passed noise burst: mallet clicks, stick hits, the noise of a drum stroke.
void addNoiseBurst(Sound& out, Noise& noise, double centreHz, double q, double amp, double tau) {
  Biquad filter(Biquad::Shape::BandPass, centreHz, q);
  const std::size_t n = std::min(out.frames(), static_cast<std::size_t>(7.0 * tau * kSampleRate) + 1);
  for (std::size_t i = 0; i < n; ++i)
    out.at(i, 0) += static_cast<float>(amp * std::exp(-static_cast<double>(i) * kDt / tau)) *
                    filter.process(noise.nextSample());
}

/// Renders `seconds` of a voice, one `sample(t)` call per frame in time order (so `sample` may keep
/// phases), and fades the very end out over `fadeOut` seconds.
template <typename SampleAt>
Sound renderSamples(double seconds, double fadeOut, SampleAt sample) {
  Sound out = Sound::makeSilence(1, seconds);
  for (std::size_t i = 0; i < out.frames(); ++i) out.at(i, 0) = static_cast<float>(sample(static_cast<double>(i) * kDt));
  out.applyFades(0.0, fadeOut);
  return out;
}

}  // namespace

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

Sound renderMarimba(double hz, double seconds, Noise& noise) {
  // Low bars ring longer than high ones.
  const double tau = std::clamp(0.35 * std::pow(440.0 / hz, 0.4), 0.08, 0.6);
  Sound out = Sound::makeSilence(1, std::max(seconds, 7.0 * tau));
  addDecayingPartial(out, hz, 0.8, tau);
  addDecayingPartial(out, hz * 3.93, 0.25, tau * 0.2);
  addDecayingPartial(out, hz * 9.87, 0.08, tau * 0.06);
  addNoiseBurst(out, noise, std::min(hz * 6.0, 8000.0), 1.5, 0.25, 0.002);
  out.applyFades(0.0005, 0.02);
  return out;
}

Sound renderPluck(double hz, double seconds, Noise& noise) {
  const double ring = std::max(seconds, 1.2);
  Sound out = Sound::makeSilence(1, ring + 0.1);
  // The loop is the delay line plus half a sample of averaging plus a tuning allpass.
  const double period = kSampleRate / hz;
  const auto length = static_cast<std::size_t>(std::max(2.0, std::floor(period - 0.5 - 0.1)));
  const double fraction = period - 0.5 - static_cast<double>(length);
  const double c = (1.0 - fraction) / (1.0 + fraction);
  std::vector<double> line(length);
  // A softened noise burst excites the string. Without its mean, which the loop would keep as a
  // slowly fading offset; scaled so the pluck peaks near 1.
  double smooth = 0.0, mean = 0.0;
  for (double& v : line) {
    smooth += 0.35 * (noise.nextSample() - smooth);
    v = smooth;
    mean += v / static_cast<double>(length);
  }
  double peak = 1e-9;
  for (double& v : line) {
    v -= mean;
    peak = std::max(peak, std::fabs(v));
  }
  for (double& v : line) v /= peak;
  double last = 0.0, apIn = 0.0, apOut = 0.0;
  // Decay per period so that the note falls by 60 dB over `ring` seconds.
  const double loss = std::pow(0.001, period / (ring * kSampleRate));
  std::size_t index = 0;
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double current = line[index];
    const double averaged = 0.5 * (current + last) * loss;
    last = current;
    const double tuned = c * averaged + apIn - c * apOut;
    apIn = averaged;
    apOut = tuned;
    line[index] = tuned;
    index = (index + 1) % length;
    out.at(i, 0) = static_cast<float>(current * release(static_cast<double>(i) * kDt, ring, 0.05));
  }
  out.applyFades(0.001, 0.05);
  return out;
}

Sound renderBell(double hz, double seconds, Noise&) {
  const double ring = std::max(seconds, 1.5);
  const double carrier = kTwoPi * hz * kDt;
  const double modulator = kTwoPi * hz * 3.5 * kDt;
  // High bells get a smaller index, so that their sidebands stay well below the Nyquist
  // frequency instead of folding back as harsh noise.
  const double depth = std::clamp((16000.0 - hz) / (3.5 * hz) - 1.0, 0.0, 2.2);
  double pc = 0.0, pm = 0.0;
  return renderSamples(ring + 0.3, 0.05, [=](double t) mutable {
    const double index = depth * std::exp(-t / 0.25);
    const double amp = attackRamp(t, 0.002) * std::exp(-t / (ring / 5.0)) * release(t, ring, 0.1);
    const double v = amp * (0.8 * std::sin(pc + index * std::sin(pm)) + 0.2 * std::sin(2.0 * pc));
    pc += carrier;
    pm += modulator;
    return v;
  });
}

Sound renderKeys(double hz, double seconds, Noise&) {
  const double carrier = kTwoPi * hz * kDt;
  double pc = 0.0;
  return renderSamples(seconds + 0.4, 0.05, [=](double t) mutable {
    const double index = 1.4 * std::exp(-t / 0.3);
    const double amp = attackRamp(t, 0.003) * std::exp(-t / 1.2) * release(t, seconds, 0.12);
    const double tine = 0.12 * std::exp(-t / 0.04) * std::sin(14.0 * pc);
    const double v = amp * (std::sin(pc + index * std::sin(pc)) + tine);
    pc += carrier;
    return v;
  });
}

Sound renderPad(double hz, double seconds, Noise& noise) {
  const double releaseTime = 0.8;
  Sound out = Sound::makeSilence(1, seconds + 4.0 * releaseTime);
  const double detune[3] = {0.996, 1.0, 1.0045};
  double phase[3];
  for (double& p : phase) p = noise.nextRange(0.0, 1.0);
  Biquad lowPass(Biquad::Shape::LowPass, std::min(hz * 4.0, 2500.0), 0.6);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) * kDt;
    double v = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double increment = hz * detune[k] * kDt;
      v += polyBlepSaw(phase[k], increment);
      phase[k] += increment;
      if (phase[k] >= 1.0) phase[k] -= 1.0;
    }
    const double amp = attackRamp(t, 0.6) * release(t, seconds, releaseTime);
    out.at(i, 0) = static_cast<float>(amp * 0.4) * lowPass.process(static_cast<float>(v));
  }
  out.applyFades(0.0, 0.1);
  return out;
}

Sound renderBass(double hz, double seconds, Noise&) {
  const double step = kTwoPi * hz * kDt;
  double phase = 0.0;
  return renderSamples(seconds + 0.3, 0.03, [=](double t) mutable {
    const double amp = attackRamp(t, 0.004) * std::exp(-t / 0.6) * release(t, seconds, 0.06);
    const double v = amp * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
    phase += step;
    return v;
  });
}

Sound renderBrass(double hz, double seconds, Noise&) {
  const double carrier = kTwoPi * hz * kDt;
  double pc = 0.0;
  return renderSamples(seconds + 0.4, 0.05, [=](double t) mutable {
    const double env = std::min(1.0, t / 0.04) * (0.8 + 0.2 * std::exp(-t / 0.15)) * release(t, seconds, 0.1);
    // A gentle vibrato that sets in after the attack.
    const double vibrato = 1.0 + 0.004 * std::min(1.0, t / 0.4) * std::sin(kTwoPi * 5.5 * t);
    const double v = env * std::sin(pc + 2.6 * env * std::sin(pc));
    pc += carrier * vibrato;
    return v;
  });
}

/// A struck skin: a sine that starts `bend` times higher and settles on `hz`, decaying with `tau`.
Sound renderSkin(double hz, double seconds, double bend, double bendTau, double tau) {
  double phase = 0.0;
  return renderSamples(seconds, 0.05, [=](double t) mutable {
    const double v = std::exp(-t / tau) * std::sin(phase);
    phase += kTwoPi * hz * (1.0 + (bend - 1.0) * std::exp(-t / bendTau)) * kDt;
    return v;
  });
}

Sound renderDrumLow(double hz, double, Noise& noise) {
  // The skin's pitch drops a little right after the stroke.
  Sound out = renderSkin(hz, 0.6, 1.5, 0.02, 0.12);
  addNoiseBurst(out, noise, 900.0, 0.8, 0.25, 0.006);
  out.applyFades(0.0005, 0.0);
  return out;
}

Sound renderDrumHigh(double hz, double, Noise& noise) {
  Sound out = Sound::makeSilence(1, 0.25);
  addDecayingPartial(out, hz, 0.45, 0.03);
  addDecayingPartial(out, hz * 1.59, 0.25, 0.02);
  addNoiseBurst(out, noise, 3500.0, 1.2, 0.9, 0.012);
  out.applyFades(0.0005, 0.03);
  return out;
}

Sound renderKick(double hz, double, Noise&) {
  Sound out = renderSkin(hz, 0.35, 2.0, 0.03, 0.09);
  out.applyFades(0.001, 0.0);
  return out;
}

Sound renderShaker(double hz, double seconds, Noise& noise) {
  Sound out = Sound::makeSilence(1, seconds + 0.05);
  Biquad band(Biquad::Shape::BandPass, hz, 1.2);
  Biquad high(Biquad::Shape::HighPass, hz * 0.5, 0.7);
  for (std::size_t i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) * kDt;
    const double env = std::min(1.0, t / (0.3 * seconds)) * std::exp(-t / (0.3 * seconds));
    out.at(i, 0) = static_cast<float>(env * 2.0) * high.process(band.process(noise.nextSample()));
  }
  out.applyFades(0.0, 0.02);
  return out;
}

}  // namespace zorvane::soundgen

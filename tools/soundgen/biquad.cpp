/*
 * Turns a shape, frequency and quality into normalised coefficients and runs samples through them,
 * remembering the last two inputs and outputs. Retuning rewrites only the coefficients, so it can
 * happen between samples.
 */
#include "biquad.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound.hpp"

namespace zorvane::soundgen {

Biquad::Biquad(Shape shape, double hz, double q) : shape_(shape), q_(q) { setFrequency(hz); }

void Biquad::setFrequency(double hz) {
  // Keeps w between just above 0 and 0.9 pi, so alpha stays positive for a positive q_ and the
  // filter stable.
  const double f = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double w = 2.0 * std::numbers::pi * f / kSampleRate;
  const double cosw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q_);
  const double a0 = 1.0 + alpha;
  switch (shape_) {
    case Shape::LowPass:
      b0_ = (1.0 - cosw) / 2.0;
      b1_ = 1.0 - cosw;
      b2_ = b0_;
      break;
    case Shape::HighPass:
      b0_ = (1.0 + cosw) / 2.0;
      b1_ = -(1.0 + cosw);
      b2_ = b0_;
      break;
    case Shape::BandPass:  // 0 dB peak gain
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // Older values move first; the other order would copy the new sample into both slots.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

}  // namespace zorvane::soundgen

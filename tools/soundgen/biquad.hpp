#pragma once
// Second-order filter sections (the usual audio-cookbook shapes) for shaping noise and voices.

namespace zorvane::soundgen {

/// One biquad filter section, processed a sample at a time. The cut-off may change between
/// samples (sweeps): the state is kept, only the coefficients change.
class Biquad {
public:
  /// Which response the section has.
  enum class Shape { LowPass, HighPass, BandPass };

  /// Makes a section of `shape` at `hz` with quality `q`.
  Biquad(Shape shape, double hz, double q = 0.707);
  /// Moves the cut-off (or centre) frequency to `hz`, clamped below the Nyquist frequency.
  void setFrequency(double hz);
  /// Filters one sample.
  float process(float x);

private:
  Shape shape_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace zorvane::soundgen

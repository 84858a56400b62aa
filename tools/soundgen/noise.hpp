#pragma once
// Seeded pseudo-random numbers: every clip renders the same samples on every build.

#include <cstdint>

namespace zorvane::soundgen {

/// A small xorshift generator; the same seed gives the same sequence on every platform.
class Noise {
public:
  /// Starts the sequence from `seed` (0 is replaced by a fixed non-zero seed).
  explicit Noise(std::uint64_t seed);
  /// Next raw 64-bit value.
  std::uint64_t nextBits();
  /// Uniform value in [-1, 1): white noise.
  float nextSample();
  /// Uniform value in [lo, hi).
  double nextRange(double lo, double hi);

private:
  std::uint64_t state_;
};

}  // namespace zorvane::soundgen

#include "noise.hpp"

namespace zorvane::soundgen {

Noise::Noise(std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}

std::uint64_t Noise::nextBits() {
  // xorshift64* (Vigna): fast, and good enough for audio noise and humanising.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

double Noise::nextRange(double lo, double hi) {
  const double unit = static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0);  // [0, 1)
  return lo + (hi - lo) * unit;
}

float Noise::nextSample() { return static_cast<float>(nextRange(-1.0, 1.0)); }

}  // namespace zorvane::soundgen

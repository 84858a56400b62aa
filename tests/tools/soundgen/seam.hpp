#pragma once
// Measures how a loop joins its own start: the helpers the loop tests share.

#include <algorithm>
#include <cmath>
#include <vector>

#include "sound.hpp"

namespace soundgen_test {

/// How far frame `i` departs from the straight line through the two frames before it (frames
/// wrap around), largest over the channels. A click shows as a large value.
inline float getKink(const zorvane::soundgen::Sound& s, std::size_t i) {
  const std::size_t n = s.frames();
  float worst = 0.0f;
  for (int c = 0; c < s.channels(); ++c) {
    const float predicted = 2.0f * s.at((i + n - 1) % n, c) - s.at((i + n - 2) % n, c);
    worst = std::max(worst, std::fabs(s.at(i, c) - predicted));
  }
  return worst;
}

/// The `quantile` (0..1) of getKink over every frame that is not the seam.
inline float getInteriorKink(const zorvane::soundgen::Sound& s, double quantile) {
  std::vector<float> kinks;
  kinks.reserve(s.frames());
  for (std::size_t i = 2; i < s.frames(); ++i) kinks.push_back(getKink(s, i));
  const auto k = static_cast<std::size_t>(quantile * static_cast<double>(kinks.size() - 1));
  std::nth_element(kinks.begin(), kinks.begin() + static_cast<std::ptrdiff_t>(k), kinks.end());
  return kinks[k];
}

/// The worst kink at the seam (the first two frames, which are predicted from the last ones).
inline float getSeamKink(const zorvane::soundgen::Sound& s) { return std::max(getKink(s, 0), getKink(s, 1)); }

}  // namespace soundgen_test

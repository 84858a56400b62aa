#pragma once
// Running a stereo effect over a clip or over a seamless loop.

#include <cstddef>

#include "sound.hpp"

namespace zorvane::soundgen {

/// Adds the wet output of `effect` (anything with process(l, r, outL, outR)), scaled by `wet`, to
/// the stereo `sound`. For a loop the effect first hears the loop `warmUpPasses` times, so the
/// tail that rings past the loop's end is already present at its start and the seam stays smooth.
template <typename Effect>
void applyStereoEffect(Sound& sound, Effect& effect, float wet, bool loop, int warmUpPasses = 2) {
  const std::size_t n = sound.frames();
  const int passes = loop ? warmUpPasses : 0;
  auto frame = [&](std::size_t i, float& l, float& r) {
    l = sound.at(i, 0);
    r = sound.channels() == 2 ? sound.at(i, 1) : l;
  };
  float l = 0, r = 0, wl = 0, wr = 0;
  for (int p = 0; p < passes; ++p) {
    for (std::size_t i = 0; i < n; ++i) {
      frame(i, l, r);
      effect.process(l, r, wl, wr);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    frame(i, l, r);
    effect.process(l, r, wl, wr);
    if (sound.channels() == 2) {
      sound.at(i, 0) += wet * wl;
      sound.at(i, 1) += wet * wr;
    } else {
      sound.at(i, 0) += wet * 0.5f * (wl + wr);
    }
  }
}

}  // namespace zorvane::soundgen

#pragma once
// What the generator hands out for one named sound.

#include <cstddef>

#include "sound.hpp"

namespace zorvane::soundgen {

/// One finished clip: its samples and, for a music loop, the length of its bar.
struct Clip {
  Sound sound;
  std::size_t barFrames = 0;  ///< frames per bar of a loop (the loop is a whole number of bars); 0 for a one-shot clip
  /// Whether the clip is a seamless loop.
  bool isLoop() const { return barFrames != 0; }
};

}  // namespace zorvane::soundgen

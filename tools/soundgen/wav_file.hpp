#pragma once
// Reading and writing clips as 16-bit PCM WAV files (through libsndfile).

#include <filesystem>
#include <optional>
#include <string>

#include "sound.hpp"

namespace zorvane::soundgen {

/// Writes `sound` to `path` as 16-bit PCM WAV at kSampleRate. The file appears whole or not at
/// all (written beside it first, then renamed). On failure returns false and sets `error`.
bool saveWav(const Sound& sound, const std::filesystem::path& path, std::string& error);
/// Reads a WAV file written by saveWav (any sound file libsndfile reads, mono or stereo, at
/// kSampleRate). On failure returns nothing and sets `error`.
std::optional<Sound> loadWav(const std::filesystem::path& path, std::string& error);

}  // namespace zorvane::soundgen

#pragma once
// Reading and writing clips as Ogg Vorbis files (through libsndfile).

#include <filesystem>
#include <optional>
#include <string>

#include "sound.hpp"

namespace zorvane::soundgen {

/// The file name extension of every clip the generator writes.
inline constexpr const char* kSoundExtension = ".ogg";
/// Vorbis quality of the written files (0 smallest … 1 best): well above what a listener hears
/// over a game, and a tenth of the size of 16-bit PCM.
inline constexpr double kVorbisQuality = 0.5;

/// Writes `sound` to `path` as Ogg Vorbis at kSampleRate. The file appears whole or not at all
/// (written beside it first, then renamed). On failure returns false and sets `error`.
bool saveOgg(const Sound& sound, const std::filesystem::path& path, std::string& error);
/// Reads a sound file (anything libsndfile reads, mono or stereo, at kSampleRate). On failure
/// returns nothing and sets `error`.
std::optional<Sound> loadSound(const std::filesystem::path& path, std::string& error);

}  // namespace zorvane::soundgen

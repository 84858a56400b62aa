/*
 * Moves clips between memory and disk through libsndfile, with interleaved float samples passed
 * straight to and from the Sound's own buffer. Saving encodes to a sibling ".part" file and
 * renames it over the target only after a complete write and close. Loading checks the header
 * before allocating, then demands every announced frame.
 */
#include "sound_file.hpp"

#include <sndfile.h>

#include <system_error>

namespace zorvane::soundgen {

bool saveOgg(const Sound& sound, const std::filesystem::path& path, std::string& error) {
  std::filesystem::path partial = path;
  partial += ".part";
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = sound.channels();
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    // No handle exists after a failed open, so the null argument asks libsndfile for its global
    // error.
    error = "cannot write " + partial.string() + ": " + sf_strerror(nullptr);
    return false;
  }
  double quality = kVorbisQuality;
  // Must precede the first write, since the encoder is set up by then.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  const auto frames = static_cast<sf_count_t>(sound.frames());
  const sf_count_t written = sf_writef_float(file, sound.samples().data(), frames);
  const int closed = sf_close(file);
  std::error_code ec;
  // Closing flushes the remaining encoded data, so its result counts as well.
  if (written != frames || closed != 0) {
    error = "cannot write " + partial.string() + ": short write";
    std::filesystem::remove(partial, ec);
    return false;
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    error = "cannot rename " + partial.string() + " to " + path.string() + ": " + ec.message();
    // Reuses ec, so the message above has to be built first.
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

std::optional<Sound> loadSound(const std::filesystem::path& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    error = "cannot read " + path.string() + ": " + sf_strerror(nullptr);
    return std::nullopt;
  }
  if (info.samplerate != kSampleRate || info.channels < 1 || info.channels > 2) {
    sf_close(file);
    error = path.string() + ": expected mono or stereo at 44100 Hz";
    return std::nullopt;
  }
  Sound sound(info.channels, static_cast<std::size_t>(info.frames));
  const sf_count_t read = sf_readf_float(file, sound.samples().data(), info.frames);
  sf_close(file);
  if (read != info.frames) {
    error = "cannot read " + path.string() + ": file is truncated";
    return std::nullopt;
  }
  return sound;
}

}  // namespace zorvane::soundgen

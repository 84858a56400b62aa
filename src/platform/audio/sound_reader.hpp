// zorvane: an open sound file read in blocks of 16-bit samples. Private to src/platform/audio/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

/// Converts samples in [-1, 1] to 16-bit (louder values clip, non-finite ones read as silence).
void convertToPcm16(const float* in, std::size_t count, std::int16_t* out);

/// A sound file opened through libsndfile, mono or stereo. Move-only; closes the file when it goes.
class SoundReader {
  public:
    /// Opens `path` and reads its header. Throws AudioError naming the file when it cannot be read, is
    /// no sound, has more than two channels or no sample rate.
    explicit SoundReader(const std::string& path);
    ~SoundReader();
    SoundReader(SoundReader&& other) noexcept;
    SoundReader& operator=(SoundReader&& other) = delete;
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    /// Returns the number of frames the header announces.
    std::size_t getFrameCount() const { return frames_; }
    /// Returns the number of channels (1 or 2).
    int getChannelCount() const { return channels_; }
    /// Returns the sample rate in Hz.
    int getSampleRate() const { return sampleRate_; }

    /// Reads up to `frames` frames at the read position into `out` (frames × channels samples) and
    /// returns how many were read: fewer at the end of the file, 0 there or on a read error.
    std::size_t read(std::int16_t* out, std::size_t frames);
    /// Moves the read position back to the first frame; false when the file cannot seek.
    bool rewind();

  private:
    void* file_ = nullptr;  // SNDFILE*
    std::size_t frames_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::vector<float> scratch_;  // floats as read, scaled ourselves (see read)
};

}  // namespace zv

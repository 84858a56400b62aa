// zorvane: decoded sounds that voices play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class AudioClip;
/// Clips are shared: any number of voices may play one clip at once.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound decoded into memory as 16-bit samples, mono or stereo. Immutable once made; the OpenAL
/// buffer behind it is made the first time a voice plays it on a mixing backend. Main thread only.
class AudioClip {
  public:
    // Loading ----------------------------------------------------------------------------------------
    /// Loads a WAV, OGG/Vorbis, FLAC (anything libsndfile reads) once and returns the cached clip for
    /// the same path afterwards. Throws AudioError naming the file when it cannot be read, is no
    /// sound or has more than two channels.
    static AudioClipPtr load(const std::string& path);
    /// Drops the cache's hold on every loaded clip; clips still held by voices live on.
    static void unloadAll();
    /// Makes a clip from interleaved samples in [-1, 1] (louder values clip); not cached.
    /// Throws AudioError for a channel count other than 1 or 2, a rate below 1 Hz or a ragged frame.
    static AudioClipPtr fromSamples(const std::vector<float>& samples, int channels, int sampleRate,
                                    std::string name = "");

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Properties -------------------------------------------------------------------------------------
    /// Returns the clip's name: the file name without folder and extension, or the name given.
    const std::string& getName() const { return name_; }
    /// Returns the length in seconds at pitch 1.
    float getLength() const;
    /// Returns the number of channels (1 or 2).
    int getChannelCount() const { return channels_; }
    /// Returns the sample rate in Hz.
    int getSampleRate() const { return sampleRate_; }
    /// Returns the number of frames (one sample per channel).
    std::size_t getFrameCount() const;

  private:
    friend class AudioVoice;
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
    /// Returns the clip's OpenAL buffer for the current backend session, making it on first use; 0 when none.
    /// A clip loaded from a file lets go of its samples once OpenAL has them, and reads the file again
    /// for the buffer of a later session.
    unsigned acquireBuffer() const;
    /// Reads a sound file into a new clip (not cached).
    static AudioClipPtr decode(const std::string& path);

    std::string name_;
    std::string path_;  // the file of a loaded clip, "" for one made from samples
    mutable std::vector<std::int16_t> samples_;
    std::size_t frames_;
    int channels_;
    int sampleRate_;
    mutable unsigned buffer_ = 0;
    mutable std::uint32_t bufferSession_ = 0;
};

}  // namespace zv

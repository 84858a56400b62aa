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

/// A sound, mono or stereo. Immutable once made. A clip loaded from a file reads only the file's
/// header at load; a short one is decoded whole into an OpenAL buffer, shared by every voice, the
/// first time a voice plays it on a mixing backend; a long one (music) is never decoded whole: each
/// voice that plays it streams it from the file. The silent backend decodes nothing. Main thread only.
class AudioClip {
  public:
    // Loading ----------------------------------------------------------------------------------------
    /// Loads an Ogg Vorbis, WAV, FLAC (anything libsndfile reads) once and returns the cached clip for
    /// the same path afterwards. Throws AudioError naming the file when it cannot be read, is no
    /// sound or has more than two channels.
    static AudioClipPtr load(const std::string& path);
    /// Drops the cache's hold on every loaded clip; clips still held by voices live on.
    static void unloadAll();
    /// The clip a scene names (`name` under the assets' sounds/, .ogg or .wav), remembered by name
    /// and assets folder so that a scene built again finds it without touching the disk. Null
    /// when there is no such file; throws AudioError as load() does.
    static AudioClipPtr loadNamed(const std::string& name);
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
    /// Returns true for a clip that voices stream from its file rather than play from memory.
    bool isStreamed() const { return streamed_; }
    /// Returns the file a clip was loaded from, "" for one made from samples.
    const std::string& getPath() const { return path_; }

    /// Loaded clips longer than this (in seconds) are streamed.
    static constexpr float kStreamAbove = 5.0f;

  private:
    friend class AudioVoice;
    AudioClip(std::string name, std::vector<std::int16_t> samples, std::size_t frames, int channels,
              int sampleRate);
    /// Returns the clip's OpenAL buffer for the current backend session, making it on first use; 0 when none
    /// (and for a streamed clip). A clip loaded from a file is decoded for it and keeps no samples once
    /// OpenAL has them: a later session's buffer reads the file again.
    unsigned acquireBuffer() const;
    /// Reads the samples of the clip's file; empty (with a warning) when it no longer matches its header.
    std::vector<std::int16_t> decode() const;

    std::string name_;
    std::string path_;  // the file of a loaded clip, "" for one made from samples
    mutable std::vector<std::int16_t> samples_;
    std::size_t frames_;
    int channels_;
    int sampleRate_;
    bool streamed_ = false;
    mutable unsigned buffer_ = 0;
    mutable std::uint32_t bufferSession_ = 0;
};

}  // namespace zv

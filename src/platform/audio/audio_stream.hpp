// zorvane: a long clip played from its file through a queue of OpenAL buffers. Private to
// src/platform/audio/: AudioVoice owns one while it plays a streamed clip on a mixing backend.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/sound_reader.hpp"

namespace zv {

/// Decodes a clip block by block into a few buffers queued on one source and refills each buffer as
/// the source finishes it. A looping stream reads on from the file's start in the same buffer, so the
/// loop has no gap. Main thread only, on the session it was made in.
class AudioStream {
  public:
    /// Frames decoded into each buffer: 16384 frames is about 0.37 s at 44.1 kHz.
    static constexpr std::size_t kBlockFrames = 16384;
    /// Buffers queued at once: about 1.5 s of sound at 44.1 kHz before the source runs dry.
    static constexpr int kBufferCount = 4;

    /// Opens the clip's file. Throws AudioError when it cannot be read.
    explicit AudioStream(const AudioClip& clip);
    /// Deletes the buffers; the source must no longer hold them (see stop).
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    /// Stops `source`, queues the clip's first blocks on it from the start and plays it; false when
    /// nothing could be queued.
    bool start(unsigned source, bool loop);
    /// Refills the buffers `source` has finished with the next blocks (from the start again when
    /// `loop`) and restarts a source that ran dry while it was meant to play. Call a few times a second
    /// or more; cheap when nothing is due.
    void pump(unsigned source, bool loop);
    /// Stops `source` and takes every buffer off it.
    void stop(unsigned source);
    /// Returns true once a stream that does not loop has played its last frame (or failed).
    bool isFinished(unsigned source);
    /// Returns the position in seconds of the clip that `source` plays now.
    float getTime(unsigned source);

  private:
    /// Decodes the next block into `buffer` and queues it; false at the end (no loop) or on failure.
    bool queueNext(unsigned source, unsigned buffer, bool loop);

    SoundReader reader_;
    std::uint32_t session_;
    std::array<unsigned, kBufferCount> buffers_{};
    std::deque<std::size_t> queuedStarts_;  // frame of the clip each queued buffer begins at, oldest first
    std::size_t readFrame_ = 0;             // frame of the clip the next block begins at
    bool ended_ = false;                    // a stream without loop has read its last block
    std::vector<std::int16_t> block_;
};

}  // namespace zv

// zorvane: streaming long clips through OpenAL's buffer queue.
#include "platform/audio/audio_stream.hpp"

#include <AL/al.h>

#include "platform/audio/audio_backend.hpp"

namespace zv {

// Decodes a clip's file into blocks of 16-bit frames and circulates them through a small set of
// OpenAL buffers on a source that the caller owns and passes in. start() fills the queue, pump()
// takes back finished buffers and refills them through queueNext(), and stop() empties the queue.
// queuedStarts_ mirrors the source's queue, one entry per queued buffer, and both the end test and
// the playback time depend on that match. Call stop() before destroying the stream, so that the
// source lets go of the buffers.
AudioStream::AudioStream(const AudioClip& clip)
    : reader_(clip.getPath()),
      session_(audio_backend::getSession()),
      block_(kBlockFrames * static_cast<std::size_t>(reader_.getChannelCount())) {
    for (unsigned& b : buffers_)
        b = audio_backend::createBuffer(nullptr, 0, reader_.getChannelCount(), reader_.getSampleRate());
}

AudioStream::~AudioStream() {
    for (unsigned b : buffers_) audio_backend::deleteBuffer(session_, b);
}

bool AudioStream::queueNext(unsigned source, unsigned buffer, bool loop) {
    if (ended_ || buffer == 0) return false;
    const auto channels = static_cast<std::size_t>(reader_.getChannelCount());
    const std::size_t start = readFrame_;
    std::size_t filled = 0;
    // With a looping clip of 10000 frames, the first block takes 10000 frames, rewinds and takes
    // 6384 more, so the next block starts at frame 6384.
    while (filled < kBlockFrames) {
        const std::size_t got = reader_.read(block_.data() + filled * channels, kBlockFrames - filled);
        filled += got;
        readFrame_ += got;
        if (filled == kBlockFrames) break;
        // The end of the file: a loop reads on from its start in the same block, so there is no gap.
        if (!loop || readFrame_ == 0 || !reader_.rewind()) {
            // readFrame_ is still 0 when a fresh pass reads nothing, so an empty looping clip ends
            // here instead of rewinding forever.
            ended_ = true;
            break;
        }
        readFrame_ = 0;
    }
    if (filled == 0) return false;
    if (!audio_backend::fillBuffer(buffer, block_.data(), filled, reader_.getChannelCount(),
                                   reader_.getSampleRate()))
        return false;
    ALuint id = buffer;
    alSourceQueueBuffers(source, 1, &id);
    // Recorded only once the buffer is queued; a failed fill must leave no entry behind.
    queuedStarts_.push_back(start);
    return true;
}

bool AudioStream::start(unsigned source, bool loop) {
    stop(source);
    ended_ = false;
    readFrame_ = 0;
    if (!reader_.rewind()) return false;
    for (unsigned b : buffers_)
        if (!queueNext(source, b, loop)) break;
    if (queuedStarts_.empty()) return false;
    alSourcePlay(source);
    return true;
}

void AudioStream::pump(unsigned source, bool loop) {
    if (source == 0 || session_ != audio_backend::getSession()) return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint id = 0;
        alSourceUnqueueBuffers(source, 1, &id);
        if (!queuedStarts_.empty()) queuedStarts_.pop_front();
        queueNext(source, id, loop);
    }
    // A frame that came too late lets the queue run dry and the source stop: it plays on from the
    // refilled buffers. A paused source stays paused.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED && !queuedStarts_.empty()) alSourcePlay(source);
}

void AudioStream::stop(unsigned source) {
    if (source == 0 || session_ != audio_backend::getSession()) return;
    alSourceStop(source);
    // Detaches the whole queue at once, which OpenAL allows only on a source that is not playing
    // or paused, hence the stop first.
    alSourcei(source, AL_BUFFER, 0);
    queuedStarts_.clear();
}

bool AudioStream::isFinished(unsigned source) {
    if (queuedStarts_.empty()) return true;
    if (!ended_) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    return state == AL_STOPPED && static_cast<std::size_t>(processed) >= queuedStarts_.size();
}

float AudioStream::getTime(unsigned source) {
    if (queuedStarts_.empty() || reader_.getFrameCount() == 0) return 0.0f;
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest buffer still queued. For a 10000-frame loop, start 6384
    // plus offset 5000 gives 11384, which wraps to frame 1384.
    const std::size_t frame =
        (queuedStarts_.front() + static_cast<std::size_t>(offset)) % reader_.getFrameCount();
    return static_cast<float>(static_cast<double>(frame) / reader_.getSampleRate());
}

}  // namespace zv

// zorvane: voices on OpenAL sources.
#include "platform/audio/audio_voice.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_error.hpp"
#include "platform/audio/audio_stream.hpp"
#include "platform/engine/log.hpp"

namespace zv {
namespace {

// Drives one OpenAL source per voice while a mixer runs, and otherwise simulates playback with a
// flag and a position that update() moves forward. On a source, an unstreamed clip plays by itself
// and OpenAL's source state is the truth, while a streamed clip goes through an AudioStream that
// update() must keep fed. Playback calls run sync() before they touch the source, because a
// backend change invalidates its id. Settings live in the voice and are applied again to each new
// source. Voices also register themselves in a shared set, through which a group volume change
// reaches them.
ALint sourceState(unsigned source) {
    ALint value = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &value);
    return value;
}

// Every live voice, so that a group's volume reaches them all at once.
std::unordered_set<AudioVoice*>& liveVoices() {
    // Built during the first voice's constructor, so it is destroyed after voices with static
    // storage, whose destructors still erase themselves from it.
    static std::unordered_set<AudioVoice*> voices;
    return voices;
}

float groupVolumes[2] = {1.0f, 1.0f};

float& groupVolume(SoundGroup g) {
    return groupVolumes[g == SoundGroup::Music ? 1 : 0];
}

}  // namespace

AudioVoice::AudioVoice() {
    liveVoices().insert(this);
}

AudioVoice::~AudioVoice() {
    liveVoices().erase(this);
    release();
}

AudioVoice::AudioVoice(AudioVoice&& other) noexcept {
    // Registration goes by address and does not move: the new voice adds itself, and the old one
    // stays listed until its own destructor runs.
    liveVoices().insert(this);
    *this = std::move(other);
}

void AudioVoice::setGroup(SoundGroup group) {
    group_ = group;
    sync();
    applyGain();
}

void AudioVoice::setGroupVolume(SoundGroup group, float volume) {
    groupVolume(group) = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    for (AudioVoice* v : liveVoices())
        if (v->group_ == group) {
            // Drops an id from an ended session first, so the gain is not set on a stale source.
            v->sync();
            v->applyGain();
        }
}

float AudioVoice::getGroupVolume(SoundGroup group) {
    return groupVolume(group);
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this == &other) return *this;
    // Must come before the members are overwritten: the old source can only be deleted with the
    // session_ it was made in.
    release();
    clip_ = std::move(other.clip_);
    volume_ = other.volume_;
    pitch_ = other.pitch_;
    loop_ = other.loop_;
    muted_ = other.muted_;
    enabled_ = other.enabled_;
    group_ = other.group_;
    session_ = other.session_;
    // Zeroing the other voice's id hands over ownership, so its destructor does not delete the
    // source now used here.
    source_ = std::exchange(other.source_, 0u);
    playing_ = std::exchange(other.playing_, false);
    paused_ = std::exchange(other.paused_, false);
    position_ = std::exchange(other.position_, 0.0f);
    delayed_ = std::exchange(other.delayed_, false);
    delay_ = std::exchange(other.delay_, 0.0f);
    stream_ = std::move(other.stream_);
    return *this;
}

// Takes the stream's buffers off the source before they go: OpenAL keeps a queued buffer alive.
void AudioVoice::endStream() {
    if (!stream_) return;
    stream_->stop(source_);
    stream_.reset();
}

void AudioVoice::release() {
    endStream();
    audio_backend::deleteSource(session_, source_);
    source_ = 0;
}

// A backend change ended every source: forget the old one and read as stopped.
void AudioVoice::sync() {
    std::uint32_t session = audio_backend::getSession();
    // session_ starts at 0 and the backend counts from 1, so a new voice adopts the current
    // session on its first sync.
    if (session_ == session) return;
    session_ = session;
    source_ = 0;
    // No stop() is needed here, and the stream's own deletes are ignored because they carry the
    // old session number.
    stream_.reset();  // its buffers ended with the session
    playing_ = paused_ = delayed_ = false;
    position_ = delay_ = 0.0f;
}

unsigned AudioVoice::ensureSource() {
    sync();
    // Returns 0 when nothing mixes, which sends play() down the simulated path; a source that
    // cannot be created has the same effect.
    if (source_ != 0 || !audio_backend::isMixing()) return source_;
    source_ = audio_backend::createSource();
    if (source_ == 0) return 0;
    // A new source has OpenAL's defaults, so the voice's gain, pitch, looping and clip are all
    // applied to it.
    applyGain();
    alSourcef(source_, AL_PITCH, pitch_);
    applyLooping();
    if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip_->acquireBuffer()));
    return source_;
}

// A streamed clip loops by reading on from its start: the source itself must not loop its queue.
void AudioVoice::applyLooping() {
    if (source_ == 0) return;
    const bool loops = loop_ && !(clip_ && clip_->isStreamed());
    alSourcei(source_, AL_LOOPING, loops ? AL_TRUE : AL_FALSE);
}

void AudioVoice::applyGain() {
    if (source_ == 0) return;
    // The cap comes before the group factor: volume 3 with a limit of 1 and a group at 0.5 gives
    // 0.5, so the group control still has its full effect on loud voices.
    const float gain = std::min(volume_, audio_backend::getGainLimit()) * groupVolume(group_);
    alSourcef(source_, AL_GAIN, muted_ ? 0.0f : gain);
}

void AudioVoice::setClip(AudioClipPtr clip) {
    // Also takes a stream's queue off the source, since the buffer of a playing source cannot be
    // replaced.
    stop();
    if (source_ != 0) {
        // Detach before the old clip may go: a buffer in use cannot be deleted.
        alSourcei(source_, AL_BUFFER, clip ? static_cast<ALint>(clip->acquireBuffer()) : 0);
    }
    clip_ = std::move(clip);
    // Runs after clip_ changes, because the looping flag depends on whether the new clip is
    // streamed.
    applyLooping();
}

void AudioVoice::play() {
    sync();
    delayed_ = false;
    paused_ = false;
    if (!enabled_ || !clip_) return;
    if (ensureSource() != 0) {
        if (clip_->isStreamed()) {
            startStream();
            return;
        }
        alSourceStop(source_);  // from the start, also when paused
        alSourcePlay(source_);
        return;
    }
    playing_ = true;
    position_ = 0.0f;
}

void AudioVoice::playDelayed(float seconds) {
    // Written as a negation so that NaN also plays at once.
    if (!(seconds > 0.0f)) {
        play();
        return;
    }
    stop();
    if (!enabled_ || !clip_) return;
    delayed_ = true;
    delay_ = seconds;
}

// The decoder lives only while the clip plays: a stopped voice holds no file and no buffers.
void AudioVoice::startStream() {
    try {
        // An existing stream belongs to the current clip, as setClip() ends the old one, so a
        // replay reuses it and start() rewinds it.
        if (!stream_) stream_ = std::make_unique<AudioStream>(*clip_);
        if (stream_->start(source_, loop_)) return;
    } catch (const AudioError& e) {
        Log::warning(std::string(e.what()) + "; it stays silent");
    }
    endStream();
}

void AudioVoice::stop() {
    sync();
    delayed_ = paused_ = playing_ = false;
    position_ = delay_ = 0.0f;
    endStream();
    if (source_ != 0) alSourceStop(source_);
}

void AudioVoice::pause() {
    if (!isPlaying()) return;
    paused_ = true;
    // A delayed start or a stream that has run dry has no playing source; paused_ alone holds it,
    // and update() then neither counts down nor pumps.
    if (source_ != 0 && sourceState(source_) == AL_PLAYING) alSourcePause(source_);
}

void AudioVoice::resume() {
    sync();
    if (!paused_) return;
    paused_ = false;
    if (source_ != 0 && sourceState(source_) == AL_PAUSED) alSourcePlay(source_);
}

void AudioVoice::update(float gameDt) {
    // An unstreamed clip on a source also returns here, since OpenAL advances it without help.
    if (idle()) return;  // nothing to advance (every other use of the voice syncs first)
    sync();
    // Comes before the gameDt check so that the queue is still refilled at time scale 0.
    if (stream_ && !paused_) {
        stream_->pump(source_, loop_);
        if (stream_->isFinished(source_)) endStream();
    }
    if (paused_ || !(gameDt > 0.0f) || !std::isfinite(gameDt)) return;
    if (delayed_) {
        delay_ -= gameDt;
        // play() clears delayed_ and starts at position 0; game time beyond the delay is not
        // carried into the clip.
        if (delay_ <= 0.0f) play();
        return;
    }
    if (!playing_ || !clip_) return;
    float length = clip_->getLength();
    position_ += gameDt * pitch_;
    if (position_ < length) return;
    if (loop_ && length > 0.0f) {
        // Keeps the overshoot: in a 2 s clip at pitch 2, position 1.9 plus a 0.1 s step gives 2.1,
        // which wraps to 0.1. A zero length takes the other branch, as fmod by 0 gives NaN.
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        position_ = 0.0f;
    }
}

bool AudioVoice::isPlaying() {
    sync();
    if (paused_) return false;
    if (delayed_) return true;
    if (clip_ && clip_->isStreamed() && source_ != 0)
        return stream_ != nullptr && !stream_->isFinished(source_);
    if (source_ != 0) return sourceState(source_) == AL_PLAYING;
    return playing_;
}

bool AudioVoice::isPaused() {
    sync();
    return paused_;
}

bool AudioVoice::isDelayed() {
    sync();
    return delayed_;
}

float AudioVoice::getTime() {
    sync();
    // Without a source the simulated position counts, and it is kept while paused.
    if (source_ == 0) return playing_ || paused_ ? position_ : 0.0f;
    if (clip_ && clip_->isStreamed()) return stream_ ? stream_->getTime(source_) : 0.0f;
    ALint state = sourceState(source_);
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioVoice::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    sync();
    applyGain();
}

void AudioVoice::setPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::max(kMinPitch, pitch) : 1.0f;
    sync();
    if (source_ != 0) alSourcef(source_, AL_PITCH, pitch_);
}

void AudioVoice::setLoop(bool loop) {
    loop_ = loop;
    sync();
    applyLooping();
}

void AudioVoice::setMuted(bool muted) {
    muted_ = muted;
    sync();
    applyGain();
}

void AudioVoice::setEnabled(bool enabled) {
    // Stops while turning off; enabling again only allows a later play() and does not bring the
    // sound back.
    if (!enabled) stop();
    enabled_ = enabled;
}

}  // namespace zv

// zorvane: one playing sound, the audio layer's source.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.hpp"

namespace zv {

class AudioStream;

/// The two volume controls a player has: music and sound effects. Every voice belongs to one.
enum class SoundGroup { Effects, Music };

/// Plays one clip at a time with its own volume, pitch, looping, mute and enable flag. A plain object,
/// not a scene component: the component that carries a sound in a scene owns one of these.
///
/// Settings are kept by the voice and survive a change of backend; playback does not: after a
/// shutdown or an open every voice reads as stopped. On the silent backend a voice keeps its playing
/// state and advances through its clip only by the game time given to update(), so headless runs stay
/// deterministic. A streamed clip (music) is decoded as it plays: update() refills its queue, so a
/// voice that plays one must be updated every frame, at time scale 0 too. Main thread only.
class AudioVoice {
  public:
    AudioVoice();
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Clip -------------------------------------------------------------------------------------------
    /// Sets the clip to play (none for nullptr); stops what was playing.
    void setClip(AudioClipPtr clip);
    /// Returns the clip, or nullptr.
    const AudioClipPtr& getClip() const { return clip_; }

    // Playback ---------------------------------------------------------------------------------------
    /// Plays the clip from its start, restarting it if it was playing or paused; ignored with no clip or when
    /// disabled.
    void play();
    /// Plays the clip once `seconds` of game time have passed through update(); 0 or less plays at once.
    void playDelayed(float seconds);
    /// Stops playback and cancels a delayed start.
    void stop();
    /// Holds playback (and a delayed start's countdown) where it is.
    void pause();
    /// Continues after pause().
    void resume();
    /// Advances by gameDt seconds of game time: counts down a delayed start, and on the silent
    /// backend moves through the clip; refills a streamed clip's queue. Call once per frame; at time
    /// scale 0 pass 0.
    void update(float gameDt);
    /// Nothing playing, waiting to start or streaming: update() has nothing to advance.
    bool idle() const { return !playing_ && !delayed_ && !stream_; }
    /// Returns true while the clip sounds or a delayed start is pending; false while paused.
    bool isPlaying();
    /// Returns true while paused.
    bool isPaused();
    /// Returns true while a delayed start is pending.
    bool isDelayed();
    /// Returns the playback position in seconds of the clip, 0 when stopped.
    float getTime();

    // Settings ---------------------------------------------------------------------------------------
    /// Sets the volume (1 = as recorded; up to AudioSystem::getMaxVolume() is rendered, louder plays at that
    /// limit).
    void setVolume(float volume);
    /// Returns the volume as set (negative values read as 0).
    float getVolume() const { return volume_; }
    /// Sets the pitch (playback speed: 2 plays an octave higher and twice as fast); at least kMinPitch.
    void setPitch(float pitch);
    /// Returns the pitch.
    float getPitch() const { return pitch_; }
    /// Sets whether the clip starts over when it ends; takes effect while playing.
    void setLoop(bool loop);
    /// Returns true when looping.
    bool isLooping() const { return loop_; }
    /// Silences the voice without stopping it; its volume is kept.
    void setMuted(bool muted);
    /// Returns true while muted.
    bool isMuted() const { return muted_; }
    /// Disabling stops the voice; a disabled voice ignores play() and playDelayed().
    void setEnabled(bool enabled);
    /// Returns true while enabled.
    bool isEnabled() const { return enabled_; }
    /// Puts the voice under the music or the effects volume (effects by default).
    void setGroup(SoundGroup group);
    /// Returns the voice's group.
    SoundGroup getGroup() const { return group_; }

    // Group volumes ----------------------------------------------------------------------------------
    /// Sets a group's volume (0 … 1, the player's setting); every voice of the group follows at once.
    static void setGroupVolume(SoundGroup group, float volume);
    /// Returns a group's volume.
    static float getGroupVolume(SoundGroup group);

    /// The lowest pitch accepted; smaller, zero and negative pitches read as this.
    static constexpr float kMinPitch = 0.01f;

  private:
    void sync();
    unsigned ensureSource();
    void applyGain();
    void applyLooping();
    void startStream();
    void endStream();
    void release();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool muted_ = false;
    bool enabled_ = true;
    SoundGroup group_ = SoundGroup::Effects;

    std::uint32_t session_ = 0;  // backend session the playback state below belongs to
    unsigned source_ = 0;        // OpenAL source, 0 when not mixing
    bool playing_ = false;       // silent playback: sounding
    bool paused_ = false;
    float position_ = 0.0f;  // silent playback: seconds into the clip
    bool delayed_ = false;
    float delay_ = 0.0f;                   // seconds of game time left before a delayed start
    std::unique_ptr<AudioStream> stream_;  // the streamed clip's decoder and queue while it plays on source_
};

}  // namespace zv

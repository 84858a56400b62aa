// zorvane: the scene component that plays sounds, an AudioVoice on a scene object.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_voice.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/registry.hpp"

namespace zv {

/// A clip field in a scene file: the clip's name ("click" reads <assets>/sounds/click.ogg, else
/// click.wav), or null for none. A name with no file is a load error that names it.
template <>
struct FieldCodec<AudioClipPtr> {
    static void read(const Json& j, AudioClipPtr& v, LoadContext& c);
};

/// Plays one clip at a time on its object, plus any number of overlapping one-shots.
///
/// Scene fields: `clip` (a clip name), `volume` (1 = as recorded; above 1 is allowed and plays as loud
/// as the mixer renders), `pitch`, `loop`, `mute`, `playOnAwake` (play when enabled), `group`
/// ("music" or "effects", the player's volume that applies; effects by default).
///
/// The source sounds only while it is enabled on an active object: disabling it or deactivating the
/// object stops it, and play calls made meanwhile are ignored. Destroying it releases its voices.
/// Delayed starts count game time, so they stand still at time scale 0. Main thread only.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    // Clip -------------------------------------------------------------------------------------------
    /// Sets the clip that play() starts (none for nullptr); stops what the source was playing.
    void setClip(AudioClipPtr clip);
    /// Returns the clip, or nullptr.
    const AudioClipPtr& getClip() const { return voice_.getClip(); }

    // Playback ---------------------------------------------------------------------------------------
    /// Plays the clip from its start (restarting it); ignored without a clip or while not enabled and active.
    void play();
    /// Plays the clip after `seconds` of game time (at once for 0 or less); replaces a pending start.
    void playDelayed(float seconds);
    /// Plays `clip` once over whatever the source plays, at the source's volume × volumeScale and
    /// pitch; stop() ends it too. Ignored for nullptr or while not enabled and active.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    /// Stops the clip, a pending delayed start and every one-shot.
    void stop();
    /// Returns true while the clip sounds or a delayed start is pending (one-shots do not count).
    bool isPlaying();
    /// Returns the clip's playback position in seconds, 0 when stopped.
    float getTime();

    // Settings ---------------------------------------------------------------------------------------
    /// Sets the volume (negative reads as 0); applies at once, to one-shots too.
    void setVolume(float volume);
    /// Returns the volume.
    float getVolume() const { return voice_.getVolume(); }
    /// Sets the pitch (playback speed, at least AudioVoice::kMinPitch); applies at once, to one-shots too.
    void setPitch(float pitch);
    /// Returns the pitch.
    float getPitch() const { return voice_.getPitch(); }
    /// Sets whether the clip starts over when it ends.
    void setLoop(bool loop);
    /// Returns true when the clip loops.
    bool isLooping() const { return voice_.isLooping(); }
    /// Silences the source (one-shots too) without stopping it.
    void setMute(bool mute);
    /// Returns true while muted.
    bool isMuted() const { return voice_.isMuted(); }
    /// Sets whether the clip starts each time the source becomes enabled and active.
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    /// Returns true when the clip starts on enable.
    bool getPlayOnAwake() const { return playOnAwake_; }
    /// Puts the source (and its one-shots) under the music or the effects volume ("group" in scene files).
    void setGroup(SoundGroup group) { voice_.setGroup(group); }
    /// Returns the source's volume group.
    SoundGroup getGroup() const { return voice_.getGroup(); }

    /// The most one-shots that sound at once; a further one replaces the oldest.
    static constexpr std::size_t kMaxOneShots = 8;

    // Engine hooks.
    void onEnable() override;
    void onDisable() override;
    void update() override;  ///< advances delayed starts and the silent backend by this frame's game time
    void onDestroy() override;

  private:
    struct OneShot {
        AudioVoice voice;
        float volumeScale = 1.0f;
    };

    AudioVoice voice_;
    std::vector<OneShot> oneShots_;
    bool playOnAwake_ = false;
    int delayRequestFrame_ = -1;  // frame of the last playDelayed: that frame's time passed before the call
};

}  // namespace zv

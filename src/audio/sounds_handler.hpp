#pragma once
// A small long-lived player: one music source and two effect sources with their clip lists, and its
// own mute flags. The bottles' star animation plays its first effect clip; the other operations are
// for buttons wired in a scene. Only one handler lives at a time: a handler created while another is
// live removes its own object at once.

#include <vector>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class SoundsHandler : public zv::Component {
  public:
    zv::Handle<zv::AudioSource> MusicSource;     ///< its music source (scene reference)
    zv::Handle<zv::AudioSource> AudioSource1;    ///< first effect source
    zv::Handle<zv::AudioSource> AudioSource2;    ///< second effect source
    std::vector<zv::AudioClipPtr> music_clips;   ///< music clips; only the first is ever played
    std::vector<zv::AudioClipPtr> source1clips;  ///< effect clips for AudioSource1
    std::vector<zv::AudioClipPtr> source2clips;  ///< effect clips for AudioSource2
    bool PlayMusicDefault = true;                ///< start the music when the handler is created
    bool PlayMusicLoop = true;                   ///< loop that music
    float bgMusicDelay = 0;                      ///< delay of that start, seconds of game time

    /// The live handler, or empty.
    static inline zv::Handle<SoundsHandler> Instance;
    /// The handler's own mute flags for music and effects (program-wide, false at start).
    static inline bool ismutemusic = false;
    static inline bool ismutesound = false;

    /// Plays the first music clip, looping when `sloop`, after `_delay` seconds; nothing while music is
    /// muted.
    void PlayMusic(bool sloop, float _delay);
    /// Stops the music unless music is muted.
    void StopMusic();
    /// Unmutes music (enables and unmutes its source) and starts it looping; logs "EnableMusic".
    void EnableMusic();
    /// Mutes music (disables and mutes its source); logs "DisableMusic".
    void DisableMusic();
    /// Unmutes effects and enables and unmutes both effect sources.
    void EnableSounds();
    /// Mutes effects and disables and mutes both effect sources.
    void DisableSounds();
    /// Plays clip `clipindex` of source1clips on AudioSource1 after `delayy` seconds; nothing for a bad
    /// index or while effects are muted.
    void PlaySource1Clip(int clipindex, float delayy);
    /// The same with source2clips and AudioSource2.
    void PlaySource2Clip(int clipindex, float delayy);

    void awake() override;  ///< the singleton rule, then the default music

  private:
    static void playClip(const std::vector<zv::AudioClipPtr>& clips, zv::AudioSource* source, int clipindex,
                         float delayy);
    static void setSourceOn(zv::AudioSource* source, bool on);
};

}  // namespace zorvane

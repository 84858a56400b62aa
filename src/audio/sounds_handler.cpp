/*
 * Plays music and effect clips through three sources, under two static mute flags that are
 * independent of AudioManager's sound switch. The first handler to awake becomes `Instance`, may
 * start the music and persists across scenes. Muting sets a flag, which blocks later play calls,
 * and also switches the sources off, which silences what is already sounding.
 */
#include "audio/sounds_handler.hpp"

#include "audio/audio_manager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

void SoundsHandler::awake() {
    if (SoundsHandler* live = Instance.get(); live && &live->object() != &object()) {
        // A second handler would start a second copy of the music.
        AudioManager::removeDuplicate(object());
        return;
    }
    Instance = this;
    if (PlayMusicDefault) PlayMusic(PlayMusicLoop, bgMusicDelay);
    zv::Object::dontDestroyOnLoad(object());
}

void SoundsHandler::PlayMusic(bool sloop, float _delay) {
    // A request made while muted is dropped, not remembered; EnableMusic issues a new one of its
    // own.
    if (ismutemusic || music_clips.empty() || !MusicSource) return;
    MusicSource->setClip(music_clips.front());
    MusicSource->setLoop(sloop);
    MusicSource->playDelayed(_delay);
}

void SoundsHandler::StopMusic() {
    if (!ismutemusic && MusicSource) MusicSource->stop();
}

// Sets both the enabled state and the mute state, so the two always change together; an unassigned
// source is skipped.
void SoundsHandler::setSourceOn(zv::AudioSource* source, bool on) {
    if (!source) return;
    source->setEnabled(on);
    source->setMute(!on);
}

void SoundsHandler::EnableMusic() {
    setSourceOn(MusicSource.get(), true);
    // The flag must be cleared before PlayMusic, which returns early while it is set.
    ismutemusic = false;
    // Looping and zero delay are fixed here; PlayMusicLoop and bgMusicDelay apply only to the
    // start in awake.
    PlayMusic(true, 0);
    zv::Log::info("EnableMusic");
}

void SoundsHandler::DisableMusic() {
    zv::Log::info("DisableMusic");
    ismutemusic = true;
    setSourceOn(MusicSource.get(), false);
}

// Unlike EnableMusic, this starts no clip: effects sound again only at the next play call.
void SoundsHandler::EnableSounds() {
    ismutesound = false;
    setSourceOn(AudioSource1.get(), true);
    setSourceOn(AudioSource2.get(), true);
}

void SoundsHandler::DisableSounds() {
    ismutesound = true;
    setSourceOn(AudioSource1.get(), false);
    setSourceOn(AudioSource2.get(), false);
}

void SoundsHandler::playClip(const std::vector<zv::AudioClipPtr>& clips, zv::AudioSource* source,
                             int clipindex, float delayy) {
    // The sign is tested before the cast to an unsigned type. With three clips, 0 to 2 pass, while
    // -1 and 3 are ignored without a message.
    if (clipindex < 0 || static_cast<std::size_t>(clipindex) >= clips.size() || ismutesound || !source)
        return;
    source->setClip(clips[static_cast<std::size_t>(clipindex)]);
    source->playDelayed(delayy);
}

void SoundsHandler::PlaySource1Clip(int clipindex, float delayy) {
    playClip(source1clips, AudioSource1.get(), clipindex, delayy);
}

void SoundsHandler::PlaySource2Clip(int clipindex, float delayy) {
    playClip(source2clips, AudioSource2.get(), clipindex, delayy);
}

// Each string is the name its field is registered under, so renaming a member need not change it.
// The static mute flags are not registered.
ZV_COMPONENT(SoundsHandler, f) {
    f.field("MusicSource", &SoundsHandler::MusicSource);
    f.field("AudioSource1", &SoundsHandler::AudioSource1);
    f.field("AudioSource2", &SoundsHandler::AudioSource2);
    f.field("music_clips", &SoundsHandler::music_clips);
    f.field("source1clips", &SoundsHandler::source1clips);
    f.field("source2clips", &SoundsHandler::source2clips);
    f.field("PlayMusicDefault", &SoundsHandler::PlayMusicDefault);
    f.field("PlayMusicLoop", &SoundsHandler::PlayMusicLoop);
    f.field("bgMusicDelay", &SoundsHandler::bgMusicDelay);
}

}  // namespace zorvane

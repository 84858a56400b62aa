/*
 * Maps each level sound to a member of the audio manager and plays it on the source found there.
 * Music is chosen by the level's world code, not by the level itself.
 */
#include "core/level_sounds.hpp"

#include "audio/audio_manager.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane {

namespace {

AudioManager::Source AudioManager::*sourceOf(LevelSound sound) {
    switch (sound) {
        case LevelSound::SlingPull: return &AudioManager::SlingPull;
        case LevelSound::GroundTap: return &AudioManager::GroundTap;
        case LevelSound::WoodTap: return &AudioManager::WoodTap;
        case LevelSound::LevFail: return &AudioManager::LevFail;
    }
    // Reached only by a value outside the listed sounds, such as a cast integer.
    return &AudioManager::LevFail;
}

}  // namespace

bool isSoundSwitchOn() { return AudioManager::isSoundOn(); }

void playLevelSound(LevelSound sound, float pitch, float volume) {
    zv::AudioSource* source = AudioManager::getEffect(sourceOf(sound));
    if (!source) return;
    // Pitch and volume are set before every play, so values from an earlier call don't carry over.
    source->setPitch(pitch);
    source->setVolume(volume);
    source->play();
}

void keepLevelMusic(int level) { AudioManager::updateLevelMusic(getWorldCode(level)); }

}  // namespace zorvane

// zorvane: the ear of the scene and the choice of audio output at start.
//
// Start-up, once, before the first scene (the app's main):
//   zv::AudioListener::openOutput(headless ? zv::AudioOutput::Silent : zv::AudioOutput::Device);
//   …
//   zv::AudioListener::closeOutput();   // at exit
// `Device` is the window's choice (silent when the machine has no sound card); `Silent` suits the
// headless tools (voices advance by game time only, so runs stay deterministic); `Loopback` mixes
// only when asked (AudioSystem::renderLoopback), for tests and tools that inspect what is heard.
// The environment variable ZORVANE_AUDIO=device|loopback|silent overrides the app's choice.
#pragma once

#include "platform/audio/audio_system.hpp"
#include "platform/engine/component.hpp"

namespace zv {

/// The output the app asks for at start.
enum class AudioOutput {
    Device,    ///< the default sound device, silent when there is none
    Loopback,  ///< mixed on demand, no sound card needed
    Silent,    ///< the null backend
};

/// The scene's listener. Sources are not positioned, so a scene needs none for sound; a listener
/// carries the game-wide volume and pause, which outlive it (they live in AudioSystem).
class AudioListener : public Component {
  public:
    // Output -----------------------------------------------------------------------------------------
    /// Opens `wanted` (or the ZORVANE_AUDIO override) and returns the backend in use; loopback runs at
    /// loopbackRate Hz. Falls back to Silent when the wanted output cannot be opened.
    static AudioBackend openOutput(AudioOutput wanted, int loopbackRate = 44100);
    /// Stops every voice and closes the output; voices stay usable and sound again after an open.
    static void closeOutput();

    // Game-wide settings -----------------------------------------------------------------------------
    /// Sets the volume of everything heard (1 = unchanged).
    static void setVolume(float volume) { AudioSystem::setMasterVolume(volume); }
    /// Returns the volume of everything heard.
    static float getVolume() { return AudioSystem::getMasterVolume(); }
    /// Silences (true) or restores everything heard; voices keep playing underneath.
    static void setPause(bool paused) { AudioSystem::setMuted(paused); }
    /// Returns true while everything heard is silenced.
    static bool isPaused() { return AudioSystem::isMuted(); }
};

}  // namespace zv

// zorvane: the audio output, chosen once at start.
//
// Three backends sit behind one set of calls:
//   - the default sound device (openDefault), falling back to silence when there is none;
//   - a loopback device (openLoopback) that mixes only when asked and hands the samples to the
//     caller: headless runs and tests hear exactly what a player would, frame by frame;
//   - silence (openSilent): every voice call works and keeps its state, nothing is mixed.
// Before any open and after shutdown the layer behaves as the silent backend.
//
// Threads: the whole audio layer (AudioSystem, AudioClip, AudioVoice) is for the main thread only.
// OpenAL mixes on its own thread, but no call here may be made from two threads at once.
#pragma once

#include <cstdint>

namespace zv {

/// The backend the audio layer runs on.
enum class AudioBackend {
    None,      ///< nothing opened yet, or shut down: behaves as Silent
    Silent,    ///< a null backend: voices keep their state, nothing sounds
    Device,    ///< the system's default sound device
    Loopback,  ///< mixed on demand by renderLoopback, no sound card needed
};

/// The audio output and the settings that apply to every voice (master volume, global mute).
/// Master volume and mute survive a shutdown and apply to the next backend opened.
class AudioSystem {
  public:
    // Backend ----------------------------------------------------------------------------------------
    /// Opens the default sound device; without one logs one line to stderr, runs silent and returns false.
    static bool openDefault();
    /// Opens a stereo loopback device at sampleRate Hz; returns false (and runs silent) when unavailable.
    static bool openLoopback(int sampleRate);
    /// Opens the null backend: every call works, nothing sounds.
    static void openSilent();
    /// Stops every voice and closes the backend; voices and clips stay usable and sound again after an open.
    static void shutdown();
    /// Returns the backend in use.
    static AudioBackend getBackend();
    /// Returns true when a real mixer runs (Device or Loopback).
    static bool isMixing();

    // Loopback rendering -----------------------------------------------------------------------------
    /// Returns the loopback device's sample rate in Hz, or 0 on another backend.
    static int getSampleRate();
    /// Returns the number of interleaved channels that renderLoopback writes per frame (2).
    static int getChannelCount();
    /// Mixes the next frames into out (frames × 2 floats, interleaved L R); zero-fills and returns false off
    /// loopback.
    static bool renderLoopback(float* out, int frames);
    /// Same as above as 16-bit samples, clipped to the int16 range.
    static bool renderLoopback(std::int16_t* out, int frames);

    // Global settings --------------------------------------------------------------------------------
    /// Sets the master volume (listener gain, 1 = unchanged; negative values read as 0).
    static void setMasterVolume(float volume);
    /// Returns the master volume.
    static float getMasterVolume();
    /// Silences everything while keeping the master volume.
    static void setMuted(bool muted);
    /// Returns true while everything is muted.
    static bool isMuted();
    /// Returns the loudest voice volume the mixer renders: above 1 with AL_SOFT_gain_clamp_ex, else 1.
    static float getMaxVolume();
    /// Holds (or resumes) the whole output where it is, as the game clock is held while the window
    /// is in the background: music and effects stop mid-note and go on from there. Voices keep their
    /// playing state. Holds over a backend change; a device without ALC_SOFT_pause_device is muted.
    static void setPaused(bool paused);
    /// Returns true while the output is held.
    static bool isPaused();
};

}  // namespace zv

#pragma once
// The level's shared sound effects and music, played through the long-lived audio manager and
// gated by the player's sound switch. Every effect of level play goes through here, so the gate is
// written once: an effect plays only when "SOUND" is 1 and the audio manager exists.

namespace zorvane {

/// The audio manager's sources that level play uses.
enum class LevelSound {
    SlingPull,  ///< the band being pulled
    GroundTap,  ///< a ball hitting a plank or a block
    WoodTap,    ///< a ball hitting the floor
    LevFail,    ///< the level-failed sting
};

/// True when the progress store is open and "SOUND" holds 1 (a closed store reads as off).
bool isSoundSwitchOn();
/// Plays one of the manager's sources at `pitch` and `volume` when the sound gate is open.
void playLevelSound(LevelSound sound, float pitch = 1.0f, float volume = 1.0f);
/// Starts the world music of level `level` when the switch is on, stops it otherwise; other
/// scenes and a missing audio manager are left alone.
void keepLevelMusic(int level);

}  // namespace zorvane

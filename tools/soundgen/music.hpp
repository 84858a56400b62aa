#pragma once
// The game's music loops and its two result jingles, composed as scores.

#include "clip.hpp"

namespace zorvane::soundgen {

/// Menu loop: light pop in G major, 120 bpm, 12 bars (24 s).
Clip composeMenuTrack();
/// Forest loop: bright marimba and plucked lines in C major, 126 bpm, 16 bars (about 30.5 s).
Clip composeForestTrack();
/// Desert loop: a Hijaz line on D over a drone and a hand-drum pulse, 100 bpm, 12 bars (28.8 s).
Clip composeDesertTrack();
/// Snow loop: bells over slow pads in F major, 84 bpm, 8 bars (about 22.9 s).
Clip composeSnowTrack();
/// Rising fanfare for a won level (about 2.5 s).
Clip composeLevelCleared();
/// Gentle falling phrase for a lost level (about 2.5 s).
Clip composeLevelFailed();

}  // namespace zorvane::soundgen

#pragma once
// The instruments of the music and jingles: each renders one mono note, from its onset to the
// end of its ring, peaking near 1 (the score sets the level).

#include "noise.hpp"
#include "sound.hpp"

namespace zorvane::soundgen {

/// Renders one note of `hz` held for `seconds`; the note may ring on past that.
using Voice = Sound (*)(double hz, double seconds, Noise& noise);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

/// Marimba: a struck bar with its 1 : 4 : 10 partials and a soft mallet click.
Sound renderMarimba(double hz, double seconds, Noise& noise);
/// Plucked string (Karplus-Strong), bright and short: guitar and oud lines.
Sound renderPluck(double hz, double seconds, Noise& noise);
/// Bell: inharmonic FM with a long, clear ring.
Sound renderBell(double hz, double seconds, Noise& noise);
/// Soft electric-piano tone (FM with a small tine), for chords.
Sound renderKeys(double hz, double seconds, Noise& noise);
/// Warm pad: three detuned saws through a low-pass, slow attack and release.
Sound renderPad(double hz, double seconds, Noise& noise);
/// Round bass: sine with a little second harmonic and a plucked envelope.
Sound renderBass(double hz, double seconds, Noise& noise);
/// Bright brass (FM whose index follows the envelope), for the fanfare.
Sound renderBrass(double hz, double seconds, Noise& noise);
/// Hand drum, low open stroke at `hz` (a doum).
Sound renderDrumLow(double hz, double seconds, Noise& noise);
/// Hand drum, high rim stroke (a tek); `hz` tunes its ring.
Sound renderDrumHigh(double hz, double seconds, Noise& noise);
/// Soft kick: a sine falling from `hz` times two to `hz`.
Sound renderKick(double hz, double seconds, Noise& noise);
/// Shaker: band-passed noise around `hz`, lasting about `seconds`.
Sound renderShaker(double hz, double seconds, Noise& noise);

}  // namespace zorvane::soundgen

/*
 * Collects notes in beats and turns them into audio by calling each note's voice and mixing the
 * result at the note's frame. Both render paths share renderInto and differ in buffer length and
 * in whether tails wrap or are cut. Rendering leaves the score unchanged.
 */
#include "score.hpp"

#include <cmath>

#include "noise.hpp"

namespace zorvane::soundgen {

Score::Score(double bpm, int beatsPerBar, int bars) : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars) {}

void Score::addNote(const ScoreNote& note) { notes_.push_back(note); }

void Score::addNotes(const std::vector<double>& beats, ScoreNote note) {
  for (double b : beats) {
    note.beat = b;
    notes_.push_back(note);
  }
}

std::size_t Score::getBarFrames() const {
  return static_cast<std::size_t>(std::lround(beatsPerBar_ * 60.0 / bpm_ * kSampleRate));
}

// Goes through the rounded bar length, so bar starts fall on exact multiples of getBarFrames().
// With 4 beats per bar, beat 6 lands at 1.5 bars.
std::ptrdiff_t Score::getBeatFrame(double beat) const {
  return static_cast<std::ptrdiff_t>(std::lround(beat / beatsPerBar_ * static_cast<double>(getBarFrames())));
}

Sound Score::renderLoop(std::uint64_t seed) const {
  Sound out(2, getFrames());
  renderInto(out, seed, true);
  return out;
}

Sound Score::renderClip(std::uint64_t seed, double tailSeconds) const {
  Sound out(2, getFrames() + static_cast<std::size_t>(std::lround(tailSeconds * kSampleRate)));
  renderInto(out, seed, false);
  return out;
}

void Score::renderInto(Sound& out, std::uint64_t seed, bool wrap) const {
  Noise noise(seed);
  const double secondsPerBeat = 60.0 / bpm_;
  for (const ScoreNote& note : notes_) {
    const Sound voiced = note.voice(midiToHz(note.midi), note.beats * secondsPerBeat, noise);
    out.mixSound(voiced, getBeatFrame(note.beat), note.gain, note.pan, wrap);
  }
}

}  // namespace zorvane::soundgen

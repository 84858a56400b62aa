#pragma once
// A list of notes on a beat grid, rendered into a stereo clip or into a seamless loop.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound.hpp"
#include "voices.hpp"

namespace zorvane::soundgen {

/// One note of a score. Times are in beats from the start of the score.
struct ScoreNote {
  double beat = 0.0;   ///< onset, in beats
  double beats = 1.0;  ///< how long the note is held, in beats
  double midi = 60.0;  ///< pitch as a MIDI note number (fractions allowed)
  float gain = 1.0f;   ///< linear level of the note
  float pan = 0.0f;    ///< -1 left … 1 right
  Voice voice = renderMarimba;
};

/// Notes on a grid of `bars` bars of `beatsPerBar` beats at `bpm`. A loop's length is an exact
/// number of frames per bar times the bars, so it repeats without drifting; notes that ring past
/// the end of a loop continue at its beginning.
class Score {
public:
  /// Makes an empty score.
  Score(double bpm, int beatsPerBar, int bars);

  /// Adds one note.
  void addNote(const ScoreNote& note);
  /// Adds the same note at each onset of `beats`.
  void addNotes(const std::vector<double>& beats, ScoreNote note);
  /// Frames in one bar (rounded; the loop is bars × this exactly).
  std::size_t getBarFrames() const;
  /// Frames of the whole score.
  std::size_t getFrames() const { return getBarFrames() * static_cast<std::size_t>(bars_); }
  /// Frame at which `beat` starts.
  std::ptrdiff_t getBeatFrame(double beat) const;
  /// Renders a stereo loop exactly getFrames() long; tails wrap around to the start.
  Sound renderLoop(std::uint64_t seed) const;
  /// Renders a stereo clip that lasts the score plus `tailSeconds`, tails cut at the end.
  Sound renderClip(std::uint64_t seed, double tailSeconds) const;

private:
  void renderInto(Sound& out, std::uint64_t seed, bool wrap) const;

  double bpm_;
  int beatsPerBar_;
  int bars_;
  std::vector<ScoreNote> notes_;
};

}  // namespace zorvane::soundgen

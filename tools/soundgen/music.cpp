#include "music.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "echo_delay.hpp"
#include "reverb.hpp"
#include "score.hpp"
#include "stereo_effect.hpp"

namespace zorvane::soundgen {

namespace {

/// Loudest sample of every music loop and jingle, in dBFS.
constexpr float kMusicPeakDb = -3.0f;
/// Average level the music loops aim for, in dBFS, so that the worlds sound equally loud.
constexpr float kMusicRmsDb = -18.0f;

/// A phrase note: onset and length in beats, pitch as a MIDI number.
struct PhraseNote {
  double beat;
  double midi;
  double beats;
};

/// Adds a phrase to `score`, shifted by `startBeat` and `transpose` semitones.
void addPhrase(Score& score, const std::vector<PhraseNote>& phrase, double startBeat, Voice voice, float gain,
               float pan, double transpose = 0.0) {
  for (const PhraseNote& p : phrase)
    score.addNote({startBeat + p.beat, p.beats, p.midi + transpose, gain, pan, voice});
}

/// Adds every note of `chord` at `beat` for `beats`.
void addChord(Score& score, const std::vector<double>& chord, double beat, double beats, Voice voice, float gain,
              float spread) {
  for (std::size_t i = 0; i < chord.size(); ++i) {
    const float pan = chord.size() > 1 ? spread * (2.0f * static_cast<float>(i) / static_cast<float>(chord.size() - 1) - 1.0f) : 0.0f;
    score.addNote({beat, beats, chord[i], gain, pan, voice});
  }
}

/// Renders a score as a loop with its echo and room, wrapped at the seam, at the music level.
Clip finishLoop(const Score& score, std::uint64_t seed, float echoWet, double echoBeats, double bpm, float roomWet,
                float roomSize) {
  Sound loop = score.renderLoop(seed);
  if (echoWet > 0.0f) {
    EchoDelay echo(static_cast<std::size_t>(std::lround(echoBeats * 60.0 / bpm * kSampleRate)), 0.35f);
    applyStereoEffect(loop, echo, echoWet, true);
  }
  Reverb room(roomSize, 0.5f);
  applyStereoEffect(loop, room, roomWet, true);
  // Level by loudness, round off the few peaks that then stand out, and keep the headroom.
  loop.scale(fromDb(kMusicRmsDb) / loop.getRms());
  loop.limitPeaks(fromDb(kMusicPeakDb - 6.0f), fromDb(kMusicPeakDb + 1.0f));
  if (loop.getPeak() > fromDb(kMusicPeakDb)) loop.setPeak(kMusicPeakDb);
  return Clip{std::move(loop), score.getBarFrames()};
}

/// Renders a score as a one-shot jingle with a ringing tail that fades to silence.
Clip finishJingle(const Score& score, std::uint64_t seed, double tailSeconds, float roomWet) {
  Sound clip = score.renderClip(seed, tailSeconds);
  Reverb room(0.5f, 0.5f);
  applyStereoEffect(clip, room, roomWet, false);
  clip.applyFades(0.002, tailSeconds * 0.8);
  clip.setPeak(kMusicPeakDb);
  return Clip{std::move(clip), 0};
}

}  // namespace

Clip composeMenuTrack() {
  constexpr double bpm = 120.0;
  Score score(bpm, 4, 12);
  // G  Em  C  D | G  Em  C  D | C  D  G  D  (the last D leads back to the first G)
  const std::array<std::vector<double>, 12> chords = {{
      {55, 59, 62}, {52, 55, 59}, {52, 55, 60}, {54, 57, 62},
      {55, 59, 62}, {52, 55, 59}, {52, 55, 60}, {54, 57, 62},
      {52, 55, 60}, {54, 57, 62}, {55, 59, 62}, {54, 57, 62},
  }};
  const std::array<double, 12> roots = {43, 40, 36, 38, 43, 40, 36, 38, 36, 38, 43, 38};
  for (int bar = 0; bar < 12; ++bar) {
    const double b = bar * 4.0;
    const auto ub = static_cast<std::size_t>(bar);
    score.addNote({b, 1.5, roots[ub], 0.55f, 0.0f, renderBass});
    score.addNote({b + 2.0, 1.0, roots[ub], 0.5f, 0.0f, renderBass});
    score.addNote({b + 3.5, 0.5, roots[ub] + 7.0, 0.4f, 0.0f, renderBass});
    addChord(score, chords[ub], b + 1.0, 0.5, renderKeys, 0.12f, 0.5f);
    addChord(score, chords[ub], b + 3.0, 0.5, renderKeys, 0.12f, 0.5f);
    score.addNotes({b, b + 2.0}, {0, 0.2, 33, 0.55f, 0.0f, renderKick});
    for (int e = 0; e < 8; ++e)
      score.addNote({b + 0.5 * e, 0.25, 116.0, e % 2 == 1 ? 0.1f : 0.06f, 0.4f, renderShaker});
  }
  const std::vector<PhraseNote> phraseA = {
      {0, 74, 1},    {1, 79, .5},   {1.5, 81, .5}, {2, 83, 1},   {3, 81, .5},   {3.5, 79, .5},
      {4, 76, 1.5},  {5.5, 79, .5}, {6, 83, 1},    {7, 81, 1},   {8, 79, .5},   {8.5, 76, .5},
      {9, 79, 1},    {10, 84, 1},   {11, 83, .5},  {11.5, 81, .5}, {12, 81, 1.5}, {13.5, 78, .5},
      {14, 74, 1},
  };
  std::vector<PhraseNote> phraseB(phraseA.begin(), phraseA.end() - 3);
  phraseB.insert(phraseB.end(), {{12, 81, 1}, {13, 83, .5}, {13.5, 84, .5}, {14, 86, 2}});
  const std::vector<PhraseNote> phraseC = {
      {0, 76, .5},  {0.5, 79, .5}, {1, 84, 1},    {2, 83, .5},  {2.5, 81, .5}, {3, 79, 1},
      {4, 78, 1},   {5, 81, .5},   {5.5, 86, .5}, {6, 84, 1},   {7, 81, 1},    {8, 83, 1.5},
      {9.5, 81, .5}, {10, 79, 2},  {12, 78, .5},  {12.5, 79, .5}, {13, 81, 1},  {14, 74, 1},
      {15, 78, 1},
  };
  addPhrase(score, phraseA, 0, renderMarimba, 0.5f, -0.15f);
  addPhrase(score, phraseB, 16, renderMarimba, 0.5f, -0.15f);
  addPhrase(score, phraseC, 32, renderMarimba, 0.5f, -0.15f);
  // The pluck doubles the last phrase an octave down, for lift before the loop starts again.
  addPhrase(score, phraseC, 32, renderPluck, 0.25f, 0.35f, -12.0);
  return finishLoop(score, 101, 0.25f, 0.75, bpm, 0.35f, 0.5f);
}

Clip composeForestTrack() {
  constexpr double bpm = 126.0;
  constexpr int bars = 16;
  Score score(bpm, 4, bars);
  // Two bars per chord: C Am F G | C Em F G. Chord tones from the root up, in the fifth octave.
  const std::array<std::vector<double>, 8> chords = {{
      {72, 76, 79, 84}, {69, 72, 76, 81}, {65, 69, 72, 77}, {67, 71, 74, 79},
      {72, 76, 79, 84}, {64, 67, 71, 76}, {65, 69, 72, 77}, {67, 71, 74, 79},
  }};
  // The arpeggio walks the chord in sixteenths; the melody picks chord tones on a fixed rhythm.
  const std::array<int, 16> arpeggio = {0, 1, 2, 3, 2, 1, 2, 1, 0, 2, 1, 3, 2, 1, 0, 1};
  const std::vector<PhraseNote> rhythm = {{0, 0, 1}, {1, 0, .5}, {1.5, 0, .5}, {2, 0, 1.5},
                                          {3.5, 0, .5}, {4, 0, 1}, {5, 0, 1}, {6, 0, 2}};
  const std::array<std::array<int, 8>, 2> melodyShapes = {{{3, 2, 1, 2, 3, 2, 1, 0}, {2, 3, 2, 1, 0, 1, 2, 1}}};
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const std::vector<double>& chord = chords[c];
    const double start = 8.0 * static_cast<double>(c);
    for (int s = 0; s < 32; ++s) {
      const double note = chord[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(s % 16)])] - 12.0;
      const float accent = s % 4 == 0 ? 0.3f : 0.2f;
      score.addNote({start + 0.25 * s, 0.25, note, accent, s % 2 == 0 ? -0.35f : 0.35f, renderMarimba});
    }
    // Bass marimba on the root, with a push before the third beat.
    for (int bar = 0; bar < 2; ++bar) {
      const double b = start + 4.0 * bar;
      score.addNote({b, 1.0, chord[0] - 24.0, 0.6f, 0.0f, renderMarimba});
      score.addNote({b + 1.5, 0.5, chord[0] - 24.0, 0.35f, 0.0f, renderMarimba});
      score.addNote({b + 2.5, 1.0, chord[2] - 24.0, 0.45f, 0.0f, renderMarimba});
      score.addNote({b + 3.5, 0.25, 96.0, 0.12f, 0.5f, renderDrumHigh});
    }
    const auto& shape = melodyShapes[c < 4 ? 0 : 1];
    for (std::size_t i = 0; i < rhythm.size(); ++i) {
      const double pitch = chord[static_cast<std::size_t>(shape[i])] + 12.0;
      score.addNote({start + rhythm[i].beat, rhythm[i].beats, pitch, 0.3f, 0.15f, renderPluck});
    }
  }
  return finishLoop(score, 202, 0.2f, 0.75, bpm, 0.3f, 0.45f);
}

Clip composeDesertTrack() {
  constexpr double bpm = 100.0;
  constexpr int bars = 12;
  Score score(bpm, 4, bars);
  // Hijaz on D: D Eb F# G A Bb C D, as semitones above D4.
  const std::array<double, 15> scale = {0, 1, 4, 5, 7, 8, 10, 12, 13, 16, 17, 19, 20, 22, 24};
  const double tonic = 62.0;
  auto degree = [&](int d) { return tonic + scale[static_cast<std::size_t>(d)]; };
  // Hand-drum pulse: doum on one and three, teks between, a soft ghost at the end of the bar.
  for (int bar = 0; bar < bars; ++bar) {
    const double b = bar * 4.0;
    score.addNotes({b, b + 2.0}, {0, 0.5, 38, 0.5f, -0.1f, renderDrumLow});
    score.addNotes({b + 0.5, b + 1.5, b + 3.0}, {0, 0.25, 76, 0.22f, 0.25f, renderDrumHigh});
    score.addNotes({b + 3.5, b + 3.75}, {0, 0.25, 76, 0.1f, 0.3f, renderDrumHigh});
    for (int e = 0; e < 8; ++e) score.addNote({b + 0.5 * e, 0.25, 113.0, 0.05f, -0.45f, renderShaker});
    // Oud bass on the tonic and the fifth.
    score.addNote({b, 1.0, tonic - 24.0, 0.45f, 0.0f, renderPluck});
    score.addNote({b + 2.5, 1.0, tonic - 17.0, 0.3f, 0.0f, renderPluck});
  }
  // Drone on D and A, one long note per four bars; its release rings into the next (and across the seam).
  for (int block = 0; block < bars / 4; ++block)
    addChord(score, {50, 57, 62}, block * 16.0, 15.5, renderPad, 0.1f, 0.6f);
  // The line: four bars falling towards the tonic, heard twice, then a sequence two steps higher.
  struct Step {
    double beat;
    int degree;
    double beats;
  };
  const std::vector<Step> line = {
      {0, 4, 1},    {1, 5, .5},   {1.5, 4, .5}, {2, 3, .5},  {2.5, 2, .5},  {3, 1, .5},  {3.5, 2, .5},
      {4, 0, 1.5},  {5.5, 1, .5}, {6, 2, 1},    {7, 3, .5},  {7.5, 4, .5},
      {8, 5, .5},   {8.5, 6, .5}, {9, 7, 1},    {10, 6, .5}, {10.5, 5, .5}, {11, 4, 1},
      {12, 3, .5},  {12.5, 2, .5}, {13, 1, .5}, {13.5, 2, .5}, {14, 0, 2},
  };
  for (int pass = 0; pass < 3; ++pass) {
    const int lift = pass == 2 ? 2 : 0;
    const Voice voice = pass == 1 ? renderMarimba : renderPluck;
    for (const Step& s : line)
      score.addNote({16.0 * pass + s.beat, s.beats, degree(s.degree + lift), pass == 1 ? 0.45f : 0.5f, 0.2f, voice});
  }
  return finishLoop(score, 303, 0.22f, 1.5, bpm, 0.3f, 0.6f);
}

Clip composeSnowTrack() {
  constexpr double bpm = 84.0;
  constexpr int bars = 8;
  Score score(bpm, 4, bars);
  // Two bars per chord: F Dm Bb C.
  const std::array<std::vector<double>, 4> chords = {{{53, 57, 60, 65}, {50, 53, 57, 62}, {46, 53, 58, 62}, {48, 55, 60, 64}}};
  const std::array<double, 4> roots = {41, 38, 34, 36};
  const std::array<int, 8> sparkle = {3, 1, 2, 0, 3, 2, 1, 2};
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const double start = 8.0 * static_cast<double>(c);
    addChord(score, chords[c], start, 7.6, renderPad, 0.09f, 0.7f);
    score.addNotes({start, start + 4.0}, {0, 3.0, roots[c], 0.35f, 0.0f, renderBass});
    // High bells glint on the off-beats.
    for (int e = 0; e < 8; ++e) {
      const double note = chords[c][static_cast<std::size_t>(sparkle[static_cast<std::size_t>(e)])] + 36.0;
      score.addNote({start + e + 0.5, 0.5, note, 0.05f, e % 2 == 0 ? 0.6f : -0.6f, renderBell});
    }
    for (int q = 0; q < 8; ++q) score.addNote({start + q, 0.3, 117.0, q % 2 == 1 ? 0.06f : 0.035f, 0.3f, renderShaker});
  }
  const std::vector<PhraseNote> melody = {
      {0, 81, 2},  {2, 84, 1},  {3, 81, 1},  {4, 79, 2},  {6, 77, 2},
      {8, 77, 1},  {9, 81, 1},  {10, 86, 2}, {12, 84, 3}, {15, 81, 1},
      {16, 82, 2}, {18, 86, 1}, {19, 84, 1}, {20, 82, 1}, {21, 81, 1}, {22, 79, 2},
      {24, 76, 1}, {25, 79, 1}, {26, 84, 2}, {28, 82, 2}, {30, 79, 2},
  };
  addPhrase(score, melody, 0, renderBell, 0.35f, -0.1f);
  addPhrase(score, melody, 0, renderMarimba, 0.12f, 0.2f, -12.0);
  return finishLoop(score, 404, 0.25f, 1.5, bpm, 0.45f, 0.75f);
}

Clip composeLevelCleared() {
  Score score(120.0, 4, 1);
  const double third = 1.0 / 3.0;
  addPhrase(score, {{0, 67, third}, {third, 72, third}, {2 * third, 76, third}, {1, 79, .5}, {1.5, 76, .25}, {1.75, 79, .25},
                    {2, 84, 1.6}},
            0, renderBrass, 0.5f, 0.0f);
  addChord(score, {60, 64, 67}, 2.0, 1.6, renderBrass, 0.22f, 0.5f);
  addChord(score, {48}, 2.0, 1.6, renderBass, 0.5f, 0.0f);
  // A marimba run climbs under the pickups; bells sparkle on the last chord.
  addPhrase(score, {{0, 60, .25}, {.25, 64, .25}, {.5, 67, .25}, {.75, 72, .25}}, 0, renderMarimba, 0.3f, -0.4f);
  addPhrase(score, {{2, 96, .5}, {2.25, 100, .5}, {2.5, 103, .5}, {2.75, 108, 1}}, 0, renderBell, 0.12f, 0.4f);
  return finishJingle(score, 505, 0.6, 0.3f);
}

Clip composeLevelFailed() {
  Score score(110.0, 4, 1);
  addPhrase(score, {{0, 76, .9}, {1, 74, .9}, {2, 71, .9}, {3, 69, 1.6}}, 0, renderKeys, 0.45f, 0.0f);
  addPhrase(score, {{0, 64, .9}, {1, 62, .9}, {2, 59, .9}, {3, 57, 1.6}}, 0, renderMarimba, 0.25f, -0.3f);
  addChord(score, {57, 60, 64}, 3.0, 1.2, renderPad, 0.12f, 0.5f);
  addChord(score, {45}, 3.0, 1.2, renderBass, 0.35f, 0.0f);
  return finishJingle(score, 606, 0.5, 0.3f);
}

}  // namespace zorvane::soundgen

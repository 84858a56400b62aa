#include "score.hpp"

#include <gtest/gtest.h>

#include "reverb.hpp"
#include "seam.hpp"
#include "stereo_effect.hpp"

namespace sg = zorvane::soundgen;

namespace {

// 120 bpm in 4/4: one bar is two seconds. A long pad starts on the last beat, so most of it rings
// past the end of the loop.
sg::Score makeLateNoteScore() {
  sg::Score score(120.0, 4, 2);
  score.addNote({7.0, 1.0, 57.0, 0.5f, 0.0f, sg::renderPad});
  return score;
}

TEST(Score, LoopIsAWholeNumberOfBarsAndNotesStartOnTheirBeat) {
  // 126 bpm does not divide the sample rate into whole beats; the bar is rounded once.
  sg::Score score(126.0, 4, 16);
  EXPECT_EQ(score.getFrames(), 16u * score.getBarFrames());
  EXPECT_EQ(score.renderLoop(1).frames(), score.getFrames());
  EXPECT_EQ(score.getBeatFrame(4.0), static_cast<std::ptrdiff_t>(score.getBarFrames()));

  sg::Score click(120.0, 4, 1);
  click.addNote({1.0, 0.1, 33.0, 1.0f, 0.0f, sg::renderKick});
  const sg::Sound s = click.renderLoop(1);
  const auto onset = static_cast<std::size_t>(click.getBeatFrame(1.0));
  for (std::size_t i = 0; i < onset; ++i) ASSERT_EQ(s.at(i, 0), 0.0f) << "sound before the onset at frame " << i;
  EXPECT_GT(s.getPeak(), 0.1f);
}

TEST(Score, TailsThatRingPastTheEndOfALoopSoundAtItsStart) {
  const sg::Score score = makeLateNoteScore();
  const sg::Sound loop = score.renderLoop(7);
  EXPECT_GT(std::fabs(loop.at(0, 0)), 1e-3f) << "the pad's ring is missing from the loop's start";
  EXPECT_LE(soundgen_test::getSeamKink(loop), soundgen_test::getInteriorKink(loop, 0.999));

  // The same notes as a one-shot clip: nothing wraps, and the start is silent.
  const sg::Sound clip = score.renderClip(7, 0.0);
  EXPECT_EQ(clip.at(0, 0), 0.0f);
  EXPECT_GT(soundgen_test::getSeamKink(clip), 10.0f * soundgen_test::getInteriorKink(clip, 0.999))
      << "the fixture should show a click when the tail is cut";
}

TEST(Score, RoomOnALoopCarriesItsTailAcrossTheSeam) {
  // A single kick that dies away just before the end of a one-bar loop: its reverberation rings
  // on past the end and belongs at the start.
  sg::Score score(120.0, 4, 1);
  score.addNote({3.0, 0.1, 33.0, 1.0f, 0.0f, sg::renderKick});
  sg::Sound loop = score.renderLoop(3);
  sg::Sound clip = loop;
  sg::Reverb loopRoom(0.8f, 0.3f), clipRoom(0.8f, 0.3f);
  sg::applyStereoEffect(loop, loopRoom, 1.0f, true);
  sg::applyStereoEffect(clip, clipRoom, 1.0f, false);
  const auto early = static_cast<std::size_t>(0.2 * sg::kSampleRate);
  float loopStart = 0.0f, clipStart = 0.0f;
  for (std::size_t i = 0; i < early; ++i) {
    loopStart = std::max(loopStart, std::fabs(loop.at(i, 0)));
    clipStart = std::max(clipStart, std::fabs(clip.at(i, 0)));
  }
  EXPECT_GT(loopStart, 1e-3f);
  EXPECT_EQ(clipStart, 0.0f);
  EXPECT_LE(soundgen_test::getSeamKink(loop), soundgen_test::getInteriorKink(loop, 0.999));
}

}  // namespace

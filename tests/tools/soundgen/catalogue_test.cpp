#include "catalogue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "seam.hpp"
#include "sound_file.hpp"

namespace sg = zorvane::soundgen;

namespace {

/// Rendering is the slow part: every test of a clip shares one rendering of it.
const sg::Clip& getClip(std::string_view name) {
  static std::map<std::string, sg::Clip, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(std::string(name), *sg::renderClip(name)).first;
  return it->second;
}

// The names other parts of the game load the clips by.
TEST(ClipCatalogue, HoldsEveryClipTheGameLoadsByName) {
  const struct {
    const char* name;
    sg::ClipKind kind;
  } expected[] = {
      {"menu_track", sg::ClipKind::Music},     {"world_forest", sg::ClipKind::Music},
      {"world_desert", sg::ClipKind::Music},   {"world_snow", sg::ClipKind::Music},
      {"level_cleared", sg::ClipKind::Jingle}, {"level_failed", sg::ClipKind::Jingle},
      {"click", sg::ClipKind::Effect},         {"sling_pull", sg::ClipKind::Effect},
      {"ground_tap", sg::ClipKind::Effect},    {"wood_tap", sg::ClipKind::Effect},
      {"bottle_clink", sg::ClipKind::Effect},  {"ball_bottle", sg::ClipKind::Effect},
      {"ball_throw", sg::ClipKind::Effect},    {"bottle_break", sg::ClipKind::Effect},
      {"brick_impact", sg::ClipKind::Effect},  {"star", sg::ClipKind::Effect},
  };
  for (const auto& e : expected) {
    const sg::ClipInfo* info = sg::findClip(e.name);
    ASSERT_NE(info, nullptr) << e.name;
    EXPECT_EQ(info->kind, e.kind) << e.name;
  }
  EXPECT_EQ(sg::listClips().size(), std::size(expected)) << "a clip the game does not know of";
  EXPECT_FALSE(sg::renderClip("no_such_clip").has_value());
}

class EveryClip : public testing::TestWithParam<std::string_view> {};

TEST_P(EveryClip, IsAudibleAndStaysBelowFullScale) {
  const sg::Sound& s = getClip(GetParam()).sound;
  ASSERT_GT(s.frames(), 0u);
  EXPECT_LE(sg::toDb(s.getPeak()), -1.0f);
  EXPECT_GE(sg::toDb(s.getPeak()), -12.0f) << "too quiet to be heard over the music";
  EXPECT_GT(s.getRms(), 0.005f);
  for (float v : s.samples()) ASSERT_TRUE(std::isfinite(v));
}

TEST_P(EveryClip, OneShotsStartAndEndInSilenceLoopsJoinWithoutAClick) {
  const sg::Clip& clip = getClip(GetParam());
  const sg::Sound& s = clip.sound;
  const sg::ClipKind kind = sg::findClip(GetParam())->kind;
  EXPECT_EQ(clip.isLoop(), kind == sg::ClipKind::Music);
  if (!clip.isLoop()) {
    for (int c = 0; c < s.channels(); ++c) {
      EXPECT_NEAR(s.at(0, c), 0.0f, 1e-4f);
      EXPECT_NEAR(s.at(s.frames() - 1, c), 0.0f, 1e-4f);
    }
    if (kind == sg::ClipKind::Effect) {
      EXPECT_LE(s.seconds(), 1.5);
    } else {
      EXPECT_NEAR(s.seconds(), 2.2, 0.6);
    }
    return;
  }
  EXPECT_GE(s.seconds(), 16.0);
  EXPECT_LE(s.seconds(), 32.0);
  EXPECT_EQ(s.frames() % clip.barFrames, 0u) << "a loop is a whole number of bars";
  // The seam must look like any other moment of the track.
  EXPECT_LE(soundgen_test::getSeamKink(s), soundgen_test::getInteriorKink(s, 0.999));
}

// The build writes every clip where the game loads it from; the file holds what the generator makes,
// to within what Vorbis leaves out, and a loop still joins its start without a click.
TEST_P(EveryClip, IsWrittenByTheBuildUnderItsName) {
  const auto path = std::filesystem::path(ZORVANE_BINARY_DIR) / "assets" / "sounds" /
                    (std::string(GetParam()) + sg::kSoundExtension);
  std::string error;
  const std::optional<sg::Sound> written = sg::loadSound(path, error);
  ASSERT_TRUE(written.has_value()) << error << " (the zorvane_sounds target writes it)";
  const sg::Clip& clip = getClip(GetParam());
  const sg::Sound& rendered = clip.sound;
  ASSERT_EQ(written->channels(), rendered.channels());
  ASSERT_EQ(written->frames(), rendered.frames());
  // Vorbis keeps how loud each moment is, not the waveform of noise (a whoosh, a shatter): compare the
  // loudness of every 10 ms.
  const std::size_t window = sg::kSampleRate / 100;
  double envelope = 0, departure = 0;
  for (std::size_t start = 0; start + window <= rendered.frames(); start += window) {
    double r = 0, w = 0;
    for (std::size_t i = start * rendered.channels(); i < (start + window) * rendered.channels(); ++i) {
      r += static_cast<double>(rendered.samples()[i]) * rendered.samples()[i];
      w += static_cast<double>(written->samples()[i]) * written->samples()[i];
    }
    envelope += std::sqrt(r);
    departure += std::fabs(std::sqrt(w) - std::sqrt(r));
  }
  EXPECT_LT(departure / envelope, 0.1) << "the file is stale or was not written by this generator";
  EXPECT_LE(sg::toDb(written->getPeak()), -1.0f);
  if (clip.isLoop()) {
    EXPECT_LE(soundgen_test::getSeamKink(*written), soundgen_test::getInteriorKink(*written, 0.999));
  }
}

std::vector<std::string_view> listClipNames() {
  std::vector<std::string_view> names;
  for (const sg::ClipInfo& clip : sg::listClips()) names.push_back(clip.name);
  return names;
}

std::string nameTest(const testing::TestParamInfo<std::string_view>& param) { return std::string(param.param); }

INSTANTIATE_TEST_SUITE_P(Clips, EveryClip, testing::ValuesIn(listClipNames()), nameTest);

// Builds must not change the sounds: noise and humanising are seeded.
TEST(ClipCatalogue, RendersTheSameSamplesEveryTime) {
  for (const char* name : {"world_desert", "bottle_break"}) {
    const sg::Clip again = *sg::renderClip(name);
    const sg::Sound& first = getClip(name).sound;
    ASSERT_EQ(again.sound.frames(), first.frames()) << name;
    EXPECT_TRUE(std::equal(first.samples().begin(), first.samples().end(), again.sound.samples().begin())) << name;
  }
}

}  // namespace

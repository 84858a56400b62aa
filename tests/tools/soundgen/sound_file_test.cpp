/*
 * Checks that a sound saved by sg::saveOgg and read back by sg::loadSound keeps its channels and
 * exact length, and that failed calls say why. The fixture gives each test a fresh temporary
 * directory and deletes it afterwards. Success shows in the return value, the reason for a failure
 * in the caller's error string.
 */
#include "sound_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace sg = zorvane::soundgen;
namespace fs = std::filesystem;

namespace {

class SoundFile : public testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("soundgen_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Seed and test name can repeat between runs, so leftovers of an aborted run go first; an old
    // file could otherwise upset the existence checks.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Vorbis is lossy, but a loop must come back exactly as long as it was written (its seam is the
// end of the file) and sound the same.
TEST_F(SoundFile, RoundTripKeepsChannelsAndLengthAndSoundsTheSame) {
  // The length is 22067 frames, an odd number and so no multiple of Vorbis's power-of-two block
  // sizes; padding to whole blocks would fail the exact length check.
  sg::Sound s(2, 44100 / 2 + 17);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    const double t = static_cast<double>(i) / sg::kSampleRate;
    s.at(i, 0) = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * t));
    s.at(i, 1) = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 660.0 * t));
  }
  std::string error;
  ASSERT_TRUE(sg::saveOgg(s, dir_ / "a.ogg", error)) << error;
  const std::optional<sg::Sound> back = sg::loadSound(dir_ / "a.ogg", error);
  ASSERT_TRUE(back.has_value()) << error;
  ASSERT_EQ(back->channels(), 2);
  ASSERT_EQ(back->frames(), s.frames());
  double signal = 0, noise = 0;
  for (std::size_t i = 0; i < s.samples().size(); ++i) {
    signal += s.samples()[i] * s.samples()[i];
    noise += (back->samples()[i] - s.samples()[i]) * (back->samples()[i] - s.samples()[i]);
  }
  // 30 dB means the signal carries over 1000 times the energy of the error.
  EXPECT_GT(10.0 * std::log10(signal / noise), 30.0) << "signal to coding noise, dB";
  EXPECT_LT(fs::file_size(dir_ / "a.ogg"), s.samples().size() * 2 / 4) << "not compressed";
  EXPECT_FALSE(fs::exists(dir_ / "a.ogg.part"));
}

TEST_F(SoundFile, FailuresAreReportedAndLeaveNoFileBehind) {
  std::string error;
  EXPECT_FALSE(sg::saveOgg(sg::Sound(1, 10), dir_ / "missing" / "a.ogg", error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // Emptied so that the text checked below can only come from loadSound.
  error.clear();
  EXPECT_FALSE(sg::loadSound(dir_ / "absent.ogg", error).has_value());
  EXPECT_FALSE(error.empty());

  // Something that is not a sound file is refused.
  std::ofstream(dir_ / "junk.ogg") << "not a sound";
  EXPECT_FALSE(sg::loadSound(dir_ / "junk.ogg", error).has_value());
}

}  // namespace

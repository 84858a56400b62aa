/*
 * Checks that sg::saveWav and sg::loadWav keep channels, length and sample values within 16-bit
 * precision, and that a bad path or bad content ends in a refusal. The fixture hands each test an
 * empty temporary directory and removes it afterwards.
 */
#include "wav_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sg = zorvane::soundgen;
namespace fs = std::filesystem;

namespace {

class WavFile : public testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("soundgen_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // The path repeats when seed and test name do, so whatever an aborted run left is cleared
    // first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WavFile, RoundTripKeepsChannelsLengthAndSamplesToSixteenBits) {
  sg::Sound s(2, 100);
  for (std::size_t i = 0; i < s.frames(); ++i) {
    // Left ramps from 0 to 0.495 while right stays at -0.89, so swapped channels or shifted frames
    // would show.
    s.at(i, 0) = 0.5f * static_cast<float>(i) / 100.0f;
    s.at(i, 1) = -0.89f;
  }
  std::string error;
  ASSERT_TRUE(sg::saveWav(s, dir_ / "a.wav", error)) << error;
  const std::optional<sg::Sound> back = sg::loadWav(dir_ / "a.wav", error);
  ASSERT_TRUE(back.has_value()) << error;
  ASSERT_EQ(back->channels(), 2);
  ASSERT_EQ(back->frames(), 100u);
  // One step of a 16-bit sample is 1 / 32768, the largest rounding error allowed.
  for (std::size_t i = 0; i < s.samples().size(); ++i) EXPECT_NEAR(back->samples()[i], s.samples()[i], 1.0f / 32768.0f);
  EXPECT_FALSE(fs::exists(dir_ / "a.wav.part"));
}

TEST_F(WavFile, FailuresAreReportedAndLeaveNoFileBehind) {
  std::string error;
  EXPECT_FALSE(sg::saveWav(sg::Sound(1, 10), dir_ / "missing" / "a.wav", error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  error.clear();
  EXPECT_FALSE(sg::loadWav(dir_ / "absent.wav", error).has_value());
  EXPECT_FALSE(error.empty());

  // Something that is not a sound file is refused.
  std::ofstream(dir_ / "junk.wav") << "not a sound";
  EXPECT_FALSE(sg::loadWav(dir_ / "junk.wav", error).has_value());
}

}  // namespace

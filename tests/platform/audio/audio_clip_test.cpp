// Loading clips from files the test writes itself.
#include "platform/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "audio_test_support.hpp"
#include "platform/audio/audio_error.hpp"
#include "platform/audio/audio_voice.hpp"

namespace zv {
namespace {

// Writes small WAV files into a temp folder, loads them through AudioClip and checks what comes
// back: metadata, path caching, error messages and sound. Tests that listen open the loopback
// device first, play a voice and measure the rendered mix. The clip cache and AudioSystem are
// shared by the whole process, so the fixture clears both after each test. The streamed tests
// build on the same fixture and alternate rendering with voice updates, as a stream needs both to
// move on.
class AudioClipTest : public ::testing::Test {
  protected:
    void TearDown() override {
        AudioClip::unloadAll();
        AudioSystem::shutdown();
    }
    test::TempDir dir;
};

TEST_F(AudioClipTest, LoadsAWavWithItsLengthChannelsAndRate) {
    auto path = dir.path / "clink.wav";
    test::writeWav(path, test::sine(1000.0f, 0.25f, 22050, 0.3f, 2), 2, 22050);
    AudioClipPtr clip = AudioClip::load(path.string());
    EXPECT_EQ(clip->getName(), "clink");
    EXPECT_EQ(clip->getChannelCount(), 2);
    EXPECT_EQ(clip->getSampleRate(), 22050);
    // 0.25 s at 22050 Hz is 5512.5 frames, which sine() cuts to 5512. Frames are counted per
    // channel, so the 11024 stereo samples still give 5512.
    EXPECT_EQ(clip->getFrameCount(), 5512u);
    EXPECT_NEAR(clip->getLength(), 0.25f, 1e-3f);
}

TEST_F(AudioClipTest, LoadedWavSoundsAsWritten) {
    if (!AudioSystem::openLoopback(44100))
        GTEST_SKIP() << "OpenAL loopback (ALC_SOFT_loopback) is not available here";
    auto path = dir.path / "hum.wav";
    test::writeWav(path, test::sine(300.0f, 1.0f, 44100, 0.5f), 1, 44100);
    AudioVoice voice;
    voice.setClip(AudioClip::load(path.string()));
    voice.play();
    test::renderLeft(1024);
    EXPECT_NEAR(test::toneHz(test::renderLeft(8820), 44100), 300.0, 2.0);
}

TEST_F(AudioClipTest, SamePathIsLoadedOnceUntilUnloaded) {
    auto path = dir.path / "tap.wav";
    test::writeWav(path, test::sine(500.0f, 0.05f, 8000), 1, 8000);
    AudioClipPtr first = AudioClip::load(path.string());
    // The extra "." spells the same file differently, so the cache has to compare resolved paths,
    // not the text it was given.
    EXPECT_EQ(AudioClip::load((dir.path / "." / "tap.wav").string()), first);
    AudioClip::unloadAll();
    AudioClipPtr again = AudioClip::load(path.string());
    // `first` keeps the old clip alive, so the new one cannot reuse its address and the inequality
    // proves a fresh load.
    EXPECT_NE(again, first);
    EXPECT_EQ(first->getFrameCount(), 400u);  // still usable by whoever holds it
}

TEST_F(AudioClipTest, UnreadableFilesGiveAnErrorNamingTheFile) {
    std::ofstream(dir.path / "notes.wav") << "this is no sound";
    // 300 samples are 100 whole frames of three channels, so the channel count is what the loader
    // has to object to.
    test::writeWav(dir.path / "surround.wav", std::vector<float>(3 * 100, 0.1f), 3, 8000);
    struct Case {
        std::string file, reason;
    };
    for (const Case& c : {Case{"missing.wav", "No such file"}, Case{"notes.wav", ""},
                          Case{"surround.wav", "3 channels"}, Case{"", "it is a folder"}}) {
        std::string path = (dir.path / c.file).string();
        try {
            AudioClip::load(path);
            // Without this, a load that throws nothing would pass unnoticed.
            ADD_FAILURE() << path << " loaded";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AudioClip::load(""), AudioError);
}

// Long clips (music) are played from their file through a short queue that update() refills.
class StreamedClipTest : public AudioClipTest {
  protected:
    static constexpr int kRate = 8000;
    static constexpr float kHz = 500.0f;  // a whole number of cycles in the clip: its loop is seamless

    // A skip here also keeps the test body from running, so the bodies may rely on `clip` being
    // set.
    void SetUp() override {
        if (!AudioSystem::openLoopback(kRate))
            GTEST_SKIP() << "OpenAL loopback (ALC_SOFT_loopback) is not available here";
        auto path = dir.path / "track.wav";
        test::writeWav(path, test::sine(kHz, 6.0f, kRate, 0.4f), 1, kRate);
        clip = AudioClip::load(path.string());
    }
    // Renders `seconds` in frames of 1/60 s as the game does, updating the voice after each unless `starve`;
    // returns the RMS of each frame.
    std::vector<double> play(AudioVoice& voice, float seconds, bool starve = false) {
        std::vector<double> frames;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Integer division gives 133 frames a step, so 14 s asked for are 840 steps or 111720
            // frames, 13.965 s of sound. The time checks allow 0.1 s for this.
            frames.push_back(test::rms(test::renderLeft(kRate / 60)));
            if (!starve) voice.update(1.0f / 60);
        }
        return frames;
    }
    AudioClipPtr clip;
};

TEST_F(StreamedClipTest, LoopsOverItsEndWithoutAGapAndKeepsTime) {
    ASSERT_TRUE(clip->isStreamed());
    AudioVoice voice;
    voice.setClip(clip);
    voice.setLoop(true);
    voice.play();
    test::renderLeft(64);                                  // past the gain ramp of a starting source
    const std::vector<double> heard = play(voice, 14.0f);  // twice over the loop, many refills
    // Silence in about 13 of a step's 133 frames lowers its RMS to sqrt(120/133) = 0.95 of the
    // full level, so even a gap of under 2 ms shows.
    EXPECT_GT(*std::min_element(heard.begin(), heard.end()),
              0.95 * *std::max_element(heard.begin(), heard.end()))
        << "a gap in the music";
    // The ratio above would also hold for an evenly faint mix; this sets a floor for the level
    // itself.
    EXPECT_GT(heard.front(), 0.1);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.getTime(), 14.0f - 12.0f, 0.1f);
    EXPECT_NEAR(test::toneHz(test::renderLeft(kRate / 4), kRate), kHz, 2.0);
}

TEST_F(StreamedClipTest, WithoutLoopEndsAtItsEndAndFallsSilent) {
    AudioVoice voice;
    voice.setClip(clip);
    voice.play();
    play(voice, 5.5f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.getTime(), 5.5f, 0.1f);
    // Playback reaches the 6 s end halfway through this second, so the last step lies well past
    // it.
    const std::vector<double> after = play(voice, 1.0f);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_LT(after.back(), 1e-6);
    voice.play();  // and plays again from the start
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.getTime(), 0.0f, 0.05f);
}

TEST_F(StreamedClipTest, ARunDryQueuePlaysOnAtTheNextUpdateAndAStopIsFinal) {
    AudioVoice voice;
    voice.setClip(clip);
    voice.setLoop(true);
    voice.play();
    // Looping is on, so the silence comes from the queue running out and not from the end of the
    // clip.
    const std::vector<double> starved = play(voice, 10.0f, true);  // longer than the queue holds
    EXPECT_LT(starved.back(), 1e-6);
    voice.update(0.0f);  // as at time scale 0: the music is refilled all the same
    test::renderLeft(64);
    // starved[10] was rendered in the first fifth of a second, before the queue ran dry, and
    // serves as the full level.
    EXPECT_GT(test::rms(test::renderLeft(kRate / 10)), 0.95 * starved[10]);
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    test::renderLeft(64);
    // This run updates the voice after each step, so a refill that revived a stopped stream would
    // be heard.
    const std::vector<double> stopped = play(voice, 1.0f);
    EXPECT_LT(*std::max_element(stopped.begin(), stopped.end()), 1e-6);
}

TEST_F(AudioClipTest, SamplesThatFormNoClipAreRefused) {
    EXPECT_THROW(AudioClip::fromSamples({0.0f, 0.1f}, 3, 8000), AudioError);
    EXPECT_THROW(AudioClip::fromSamples({0.0f, 0.1f}, 1, 0), AudioError);
    EXPECT_THROW(AudioClip::fromSamples({0.0f, 0.1f, 0.2f}, 2, 8000), AudioError);
    // No samples at all is valid input: zero frames at a valid rate make a clip of length 0.
    EXPECT_EQ(AudioClip::fromSamples({}, 1, 8000)->getLength(), 0.0f);
}

}  // namespace
}  // namespace zv

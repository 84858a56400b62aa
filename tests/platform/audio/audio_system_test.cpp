// Choosing a backend, and the silent backend that headless runs fall back on.
#include "platform/audio/audio_system.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.hpp"
#include "platform/audio/audio_voice.hpp"

namespace zv {
namespace {

// Checks which backend AudioSystem ends up with and how a voice behaves when there is nothing to
// hear it on. Without an output, the time passed to update() is what moves a voice through its
// delay and its clip, so the expected positions can be worked out by hand. Backend, master volume
// and mute are global, and the fixture puts them back after each test.
class SilentAudioTest : public ::testing::Test {
  protected:
    void TearDown() override {
        AudioSystem::shutdown();
        AudioSystem::setMasterVolume(1.0f);
        AudioSystem::setMuted(false);
    }
    AudioClipPtr clip = AudioClip::fromSamples(test::sine(440.0f, 0.5f, 8000), 1, 8000, "half");
};

TEST_F(SilentAudioTest, SilentVoiceKeepsItsStateAndEndsByGameTime) {
    for (bool opened : {true, false}) {  // opened silent, or never opened at all
        if (opened) AudioSystem::openSilent();
        EXPECT_EQ(AudioSystem::getBackend(), opened ? AudioBackend::Silent : AudioBackend::None);
        AudioVoice voice;
        voice.setClip(clip);
        voice.setVolume(4.0f);
        voice.setPitch(2.0f);
        voice.play();
        EXPECT_TRUE(voice.isPlaying());
        voice.update(0.2f);  // 0.4 s into the clip at pitch 2
        EXPECT_NEAR(voice.getTime(), 0.4f, 1e-5f);
        voice.pause();
        voice.update(1.0f);
        EXPECT_TRUE(voice.isPaused());
        voice.resume();
        // The pause held the position at 0.4 s; 0.1 s at pitch 2 takes it to 0.6 s, past the 0.5 s
        // clip.
        voice.update(0.1f);
        EXPECT_FALSE(voice.isPlaying()) << "the clip ran out";

        voice.setLoop(true);
        voice.play();
        // 0.3 s at pitch 2 is 0.6 s, which wraps round the 0.5 s clip to 0.1 s.
        voice.update(0.3f);
        EXPECT_TRUE(voice.isPlaying());
        EXPECT_NEAR(voice.getTime(), 0.1f, 1e-5f);

        voice.playDelayed(0.5f);
        // Uses up the 0.5 s delay with 0.1 s to spare. Looping is still on, so the voice cannot
        // run out.
        voice.update(0.6f);
        EXPECT_TRUE(voice.isPlaying());
        EXPECT_FALSE(voice.isDelayed());
        voice.setMuted(true);
        voice.setEnabled(false);
        EXPECT_FALSE(voice.isPlaying());
        EXPECT_FLOAT_EQ(voice.getVolume(), 4.0f);
        // The voice is still alive here, so it is also destroyed after its output has gone.
        AudioSystem::shutdown();
    }
}

TEST_F(SilentAudioTest, RenderingOffLoopbackGivesSilence) {
    AudioSystem::openSilent();
    // Filled with non-zero values to show that a refused render still clears the buffer.
    std::vector<float> out(64 * 2, 1.0f);
    EXPECT_FALSE(AudioSystem::renderLoopback(out.data(), 64));
    EXPECT_EQ(test::rms(out), 0.0);
    std::vector<std::int16_t> pcm(64 * 2, 7);
    EXPECT_FALSE(AudioSystem::renderLoopback(pcm.data(), 64));
    EXPECT_EQ(pcm, std::vector<std::int16_t>(64 * 2, 0));
    EXPECT_EQ(AudioSystem::getSampleRate(), 0);
}

TEST_F(SilentAudioTest, OddSettingsAreTamed) {
    AudioVoice voice;
    struct Case {
        float asked, volume, pitch;
    };
    // Zero and negative pitches rise to the minimum, while NaN becomes volume 0 but pitch 1.
    for (Case c : {Case{-1.0f, 0.0f, AudioVoice::kMinPitch}, Case{0.0f, 0.0f, AudioVoice::kMinPitch},
                   Case{NAN, 0.0f, 1.0f}, Case{3.0f, 3.0f, 3.0f}}) {
        voice.setVolume(c.asked);
        voice.setPitch(c.asked);
        EXPECT_EQ(voice.getVolume(), c.volume) << c.asked;
        EXPECT_EQ(voice.getPitch(), c.pitch) << c.asked;
    }
    AudioSystem::setMasterVolume(-2.0f);
    EXPECT_EQ(AudioSystem::getMasterVolume(), 0.0f);
}

TEST(AudioDeviceTest, MissingSoundDeviceRunsSilentWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, so OpenAL reads the driver list below
    // The regex must match the child's whole stderr, so ALSOFT_LOGLEVEL is unset to keep OpenAL's
    // own log lines out. Exit code 0 stands for all three conditions at once.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "zorvane-no-such-driver", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            bool opened = AudioSystem::openDefault();
            AudioVoice voice;
            voice.setClip(AudioClip::fromSamples({0.5f, -0.5f}, 1, 8000));
            voice.play();
            std::exit(!opened && AudioSystem::getBackend() == AudioBackend::Silent && voice.isPlaying() ? 0
                                                                                                        : 1);
        },
        ::testing::ExitedWithCode(0),
        ::testing::MatchesRegex("warning: audio: no sound device, running silent\n"));
}

TEST(AudioDeviceTest, DefaultDeviceOpensOrFallsBack) {
    // Machines with and without a sound device both pass; what matters is that the result and the
    // backend agree.
    bool opened = AudioSystem::openDefault();
    EXPECT_EQ(AudioSystem::getBackend(), opened ? AudioBackend::Device : AudioBackend::Silent);
    AudioSystem::shutdown();
    EXPECT_EQ(AudioSystem::getBackend(), AudioBackend::None);
}

}  // namespace
}  // namespace zv

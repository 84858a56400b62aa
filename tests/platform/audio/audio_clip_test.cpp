// Loading clips from files the test writes itself.
#include "platform/audio/audio_clip.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "audio_test_support.hpp"
#include "platform/audio/audio_error.hpp"
#include "platform/audio/audio_voice.hpp"

namespace zv {
namespace {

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
    EXPECT_EQ(AudioClip::load((dir.path / "." / "tap.wav").string()), first);
    AudioClip::unloadAll();
    AudioClipPtr again = AudioClip::load(path.string());
    EXPECT_NE(again, first);
    EXPECT_EQ(first->getFrameCount(), 400u);  // still usable by whoever holds it
}

TEST_F(AudioClipTest, UnreadableFilesGiveAnErrorNamingTheFile) {
    std::ofstream(dir.path / "notes.wav") << "this is no sound";
    test::writeWav(dir.path / "surround.wav", std::vector<float>(3 * 100, 0.1f), 3, 8000);
    struct Case {
        std::string file, reason;
    };
    for (const Case& c : {Case{"missing.wav", "No such file"}, Case{"notes.wav", ""},
                          Case{"surround.wav", "3 channels"}, Case{"", "it is a folder"}}) {
        std::string path = (dir.path / c.file).string();
        try {
            AudioClip::load(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AudioClip::load(""), AudioError);
}

TEST_F(AudioClipTest, SamplesThatFormNoClipAreRefused) {
    EXPECT_THROW(AudioClip::fromSamples({0.0f, 0.1f}, 3, 8000), AudioError);
    EXPECT_THROW(AudioClip::fromSamples({0.0f, 0.1f}, 1, 0), AudioError);
    EXPECT_THROW(AudioClip::fromSamples({0.0f, 0.1f, 0.2f}, 2, 8000), AudioError);
    EXPECT_EQ(AudioClip::fromSamples({}, 1, 8000)->getLength(), 0.0f);
}

}  // namespace
}  // namespace zv

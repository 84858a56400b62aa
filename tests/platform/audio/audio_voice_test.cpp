// Voices rendered through the loopback device: what is heard, not what the voice says about itself.
#include "platform/audio/audio_voice.hpp"

#include <gtest/gtest.h>

#include "audio_test_support.hpp"
#include "platform/audio/audio_system.hpp"

namespace zv {
namespace {

// Plays a generated sine through voices on an OpenAL loopback device, where sound advances as the
// test renders frames, so results don't depend on real time. A typical test sets up a voice,
// starts it, renders and discards a short stretch so gain changes settle, then measures the next
// 4800 frames. Those are 0.1 s at 48000 Hz and hold 44 whole cycles of 440 Hz, so the RMS doesn't
// depend on the phase where the measurement begins. Volumes and mute are static state shared by
// the tests, which the fixture puts back.
constexpr int kRate = 48000;
constexpr float kHz = 440.0f;

class LoopbackVoiceTest : public ::testing::Test {
  protected:
    // The device must be open before a test plays a voice. Where the extension is missing the test
    // is skipped, but GoogleTest still calls TearDown, so that has to work without an open device
    // too.
    void SetUp() override {
        if (!AudioSystem::openLoopback(kRate)) {
            GTEST_SKIP() << "OpenAL loopback (ALC_SOFT_loopback) is not available here";
        }
        tone = AudioClip::fromSamples(test::sine(kHz, 1.0f, kRate), 1, kRate, "tone");
    }
    // The volumes and the mute flag are static: a value left by one test would change the levels
    // measured in the next. Voices local to a test body are gone by now, while the clip in `tone`
    // is released after the shutdown, with the fixture.
    void TearDown() override {
        AudioSystem::shutdown();
        AudioSystem::setMasterVolume(1.0f);
        AudioSystem::setMuted(false);
        AudioVoice::setGroupVolume(SoundGroup::Music, 1.0f);
        AudioVoice::setGroupVolume(SoundGroup::Effects, 1.0f);
    }
    // Plays the tone on a fresh voice after `setup` and returns the RMS of 0.1 s of steady sound.
    template <class Setup>
    double steadyRms(Setup setup) {
        // The voice is local, so its sound ends on return and doesn't mix into the next
        // measurement. 2048 + 4800 frames take about 0.14 s of the 1 s tone, so at normal pitch
        // the clip can't run out meanwhile.
        AudioVoice voice;
        voice.setClip(tone);
        setup(voice);
        voice.play();
        test::renderLeft(2048);  // past the gain ramp of a starting source
        return test::rms(test::renderLeft(4800));
    }
    AudioClipPtr tone;
};

TEST_F(LoopbackVoiceTest, PlayingToneIsRenderedAtItsFrequencyAndStopSilencesIt) {
    AudioVoice voice;
    voice.setClip(tone);
    // Setting a clip starts nothing, so the mix is exactly zero, not merely quiet.
    EXPECT_EQ(test::rms(test::renderLeft(4800)), 0.0);

    voice.play();
    EXPECT_TRUE(voice.isPlaying());
    std::vector<float> heard = test::renderLeft(9600);
    EXPECT_GT(test::rms(heard), 0.02);
    EXPECT_NEAR(test::toneHz(heard, kRate), kHz, 3.0);

    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    // The first 512 frames (about 11 ms) after the stop are discarded, so a short fade-out doesn't
    // count as sound.
    test::renderLeft(512);
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6);
}

// The system-wide hold differs from AudioVoice::pause: it silences the output but leaves isPlaying
// true, where a paused voice reports false.
TEST_F(LoopbackVoiceTest, HeldOutputIsSilentAndGoesOnWithTheVoicesStillPlaying) {
    AudioVoice music;
    music.setClip(tone);
    music.setLoop(true);
    music.play();
    test::renderLeft(2048);
    AudioSystem::setPaused(true);  // the window went to the background
    test::renderLeft(512);
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6) << "the music plays on while the game is held";
    EXPECT_TRUE(music.isPlaying()) << "a held track must not look stopped (it would be started again)";
    AudioSystem::setPaused(false);
    test::renderLeft(2048);
    EXPECT_GT(test::rms(test::renderLeft(4800)), 0.02);
    EXPECT_FALSE(AudioSystem::isPaused());
}

// The player's music and effects volumes: measured in the mix, changed while a voice plays.
TEST_F(LoopbackVoiceTest, GroupVolumesScaleTheirOwnVoicesInTheMixAtOnce) {
    AudioVoice music, effect;
    music.setClip(tone);
    music.setGroup(SoundGroup::Music);
    // No group is set here: the last check below shows that such a voice follows the Effects
    // volume.
    effect.setClip(tone);
    // The music renders five times 6848 frames in this test, 34240 in all, which is less than the
    // 48000 of the clip. A drop in level therefore comes from the volume and not from the tone
    // ending.
    music.play();
    test::renderLeft(2048);
    const double full = test::rms(test::renderLeft(4800));
    ASSERT_GT(full, 0.02);
    AudioVoice::setGroupVolume(SoundGroup::Music, 0.5f);
    test::renderLeft(2048);
    EXPECT_NEAR(test::rms(test::renderLeft(4800)) / full, 0.5, 0.03);
    AudioVoice::setGroupVolume(SoundGroup::Music, 0.0f);
    test::renderLeft(2048);
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-4);
    // The effects keep their own volume.
    effect.play();
    // The music is still playing at volume 0, so a ratio of 1.0 means the effect alone is heard,
    // at full level.
    test::renderLeft(2048);
    EXPECT_NEAR(test::rms(test::renderLeft(4800)) / full, 1.0, 0.03);
    AudioVoice::setGroupVolume(SoundGroup::Effects, 0.3f);
    test::renderLeft(2048);
    EXPECT_NEAR(test::rms(test::renderLeft(4800)) / full, 0.3, 0.03);
}

struct VolumeCase {
    // `ratio` is the expected loud/quiet amplitude, so it must equal loud divided by quiet.
    float quiet, loud, ratio;
};

class VoiceVolumeTest : public LoopbackVoiceTest, public ::testing::WithParamInterface<VolumeCase> {};

// Compares two renders instead of checking an absolute level, which would depend on the mixer. A
// case louder than the gain cap is skipped, since clamping would spoil its ratio: with a cap of 1,
// volumes 1 and 2 would sound the same. The tolerance is 5% of the ratio, so 4.0 may be off by
// 0.2.
TEST_P(VoiceVolumeTest, LouderVolumeScalesTheAmplitude) {
    VolumeCase c = GetParam();
    if (c.loud > AudioSystem::getMaxVolume())
        GTEST_SKIP() << "the mixer caps gain at " << AudioSystem::getMaxVolume();
    double quiet = steadyRms([&](AudioVoice& v) { v.setVolume(c.quiet); });
    double loud = steadyRms([&](AudioVoice& v) { v.setVolume(c.loud); });
    EXPECT_NEAR(loud / quiet, c.ratio, 0.05 * c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VoiceVolumeTest,
                         ::testing::Values(VolumeCase{0.25f, 0.5f, 2.0f}, VolumeCase{1.0f, 2.0f, 2.0f},
                                           VolumeCase{1.0f, 4.0f, 4.0f}));

// The limit applies to what is heard, not to what is stored: getVolume returns the value asked
// for, while the mix stays at the level of the limit.
TEST_F(LoopbackVoiceTest, VolumeAboveTheLimitPlaysAtTheLimit) {
    float limit = AudioSystem::getMaxVolume();
    double atLimit = steadyRms([&](AudioVoice& v) { v.setVolume(limit); });
    // This voice has no clip and isn't played; it checks the stored value alone.
    AudioVoice probe;
    probe.setVolume(limit * 4.0f);
    EXPECT_FLOAT_EQ(probe.getVolume(), limit * 4.0f);  // kept as asked
    double beyond = steadyRms([&](AudioVoice& v) { v.setVolume(limit * 4.0f); });
    EXPECT_NEAR(beyond / atLimit, 1.0, 0.02);
}

TEST_F(LoopbackVoiceTest, PitchScalesTheFrequency) {
    // The tolerance grows with the pitch: 0.5 expects 220 Hz within 1.5, and 2.0 expects 880 Hz
    // within 6. The voice of each pass is destroyed before the next, so the tones don't mix.
    for (float pitch : {0.5f, 1.5f, 2.0f}) {
        AudioVoice voice;
        voice.setClip(tone);
        voice.setPitch(pitch);
        voice.play();
        test::renderLeft(1024);
        EXPECT_NEAR(test::toneHz(test::renderLeft(4800), kRate), kHz * pitch, 3.0 * pitch)
            << "pitch " << pitch;
    }
}

TEST_F(LoopbackVoiceTest, LoopKeepsPlayingPastTheEndAndOneShotEnds) {
    double single = steadyRms([](AudioVoice&) {});
    // 0.1 s holds 44 whole cycles, so the end of the clip meets its start in phase. The loop then
    // sounds like one unbroken sine, and its RMS can be compared with that of the long tone.
    AudioClipPtr blip = AudioClip::fromSamples(test::sine(kHz, 0.1f, kRate), 1, kRate);
    AudioVoice looping, once;
    looping.setClip(blip);
    looping.setLoop(true);
    once.setClip(blip);
    once.play();
    looping.play();
    test::renderLeft(kRate / 2);  // five clip lengths
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    EXPECT_NEAR(test::rms(test::renderLeft(4800)), single, 0.02 * single);  // only the loop sounds

    looping.setLoop(false);  // ends at the end of the current pass
    // 9600 frames are two clip lengths, enough to finish the current pass wherever it stands.
    test::renderLeft(kRate / 5);
    EXPECT_FALSE(looping.isPlaying());
}

// Mute is kept apart from the volume: the voice plays on unheard, getVolume still gives 0.5, and
// unmuting brings back the earlier level without setting the volume again.
TEST_F(LoopbackVoiceTest, MuteSilencesButKeepsVolume) {
    AudioVoice voice;
    voice.setClip(tone);
    voice.setVolume(0.5f);
    voice.setLoop(true);
    voice.play();
    test::renderLeft(2048);
    double before = test::rms(test::renderLeft(4800));

    voice.setMuted(true);
    test::renderLeft(1024);
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.getVolume(), 0.5f);

    voice.setMuted(false);
    test::renderLeft(1024);
    EXPECT_NEAR(test::rms(test::renderLeft(4800)), before, 0.02 * before);
}

// steadyRms makes a new voice after each change, so this shows that the global settings reach
// voices created later. Muting leaves the stored master volume at 0.5.
TEST_F(LoopbackVoiceTest, MasterVolumeAndGlobalMuteApplyToEveryVoice) {
    double full = steadyRms([](AudioVoice&) {});
    AudioSystem::setMasterVolume(0.5f);
    EXPECT_NEAR(steadyRms([](AudioVoice&) {}) / full, 0.5, 0.03);
    AudioSystem::setMuted(true);
    EXPECT_LT(steadyRms([](AudioVoice&) {}), 1e-6);
    EXPECT_FLOAT_EQ(AudioSystem::getMasterVolume(), 0.5f);
}

// Equal sines in phase add in amplitude, which gives twice the RMS. That needs both to start on
// the same frame, so nothing may be rendered between the two play calls.
TEST_F(LoopbackVoiceTest, VoicesShareOneClip) {
    double one = steadyRms([](AudioVoice&) {});
    AudioVoice a, b;
    a.setClip(tone);
    b.setClip(tone);
    a.play();
    b.play();  // same frame, in phase
    test::renderLeft(2048);
    EXPECT_NEAR(test::rms(test::renderLeft(4800)) / one, 2.0, 0.1);
    a.setClip(nullptr);  // one voice letting go leaves the other playing
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(LoopbackVoiceTest, PauseHoldsThePositionAndResumeContinues) {
    AudioVoice voice;
    voice.setClip(tone);
    voice.play();
    // 12000 frames move the position to 0.25 s. The silent frames rendered during the pause must
    // not add to it, so 0.1 s after resuming the position is about 0.35 s.
    test::renderLeft(kRate / 4);
    voice.pause();
    float held = voice.getTime();
    EXPECT_TRUE(voice.isPaused());
    EXPECT_FALSE(voice.isPlaying());
    test::renderLeft(1024);
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6);
    EXPECT_NEAR(held, 0.25f, 0.02f);

    voice.resume();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_GT(test::rms(test::renderLeft(4800)), 0.02);
    EXPECT_NEAR(voice.getTime(), held + 0.1f, 0.02f);

    voice.pause();
    voice.play();  // play restarts from the start, paused or not
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_LT(voice.getTime(), 0.02f);
}

// The delay is counted down by update, not by rendered audio. Of 0.5 s, the steps 0 and 0.3 leave
// 0.2 s, so the voice is still waiting; the next 0.3 makes it due and it sounds.
TEST_F(LoopbackVoiceTest, DelayedPlayWaitsForGameTime) {
    AudioVoice voice;
    voice.setClip(tone);
    voice.playDelayed(0.5f);
    EXPECT_TRUE(voice.isPlaying());  // scheduled counts as playing
    voice.update(0.0f);              // time scale 0: the clock stands
    voice.update(0.3f);
    EXPECT_TRUE(voice.isDelayed());
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6);

    voice.update(0.3f);
    EXPECT_FALSE(voice.isDelayed());
    test::renderLeft(1024);
    EXPECT_GT(test::rms(test::renderLeft(4800)), 0.02);

    voice.playDelayed(1.0f);  // a new delayed start stops the sound until it comes due
    voice.stop();             // and stop cancels it
    // 2 s is past the 1 s delay, so a start that had survived the stop would show here.
    voice.update(2.0f);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(LoopbackVoiceTest, DisabledVoiceStopsAndIgnoresPlay) {
    AudioVoice voice;
    voice.setClip(tone);
    voice.play();
    voice.setEnabled(false);
    EXPECT_FALSE(voice.isPlaying());
    voice.play();
    // The delayed start is refused as well: 1 s of updates is well past its 0.1 s, yet nothing
    // plays.
    voice.playDelayed(0.1f);
    voice.update(1.0f);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6);
    voice.setEnabled(true);
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
}

// After the device is reopened the voice reports stopped, but it keeps its clip and volume. A
// plain play is enough to reach the level measured before at volume 0.5.
TEST_F(LoopbackVoiceTest, VoiceAndClipOutliveABackendChange) {
    double half = steadyRms([](AudioVoice& v) { v.setVolume(0.5f); });
    AudioVoice voice;
    voice.setClip(tone);
    voice.setVolume(0.5f);
    voice.play();
    ASSERT_TRUE(AudioSystem::openLoopback(kRate));  // reopening ends the old session's sources and buffers
    EXPECT_FALSE(voice.isPlaying());
    voice.play();
    test::renderLeft(2048);
    EXPECT_NEAR(test::rms(test::renderLeft(4800)), half, 0.02 * half);
}

// Moving must hand over the sounding source and the loop setting without a break, so that voices
// can be kept in a vector that grows.
TEST_F(LoopbackVoiceTest, MovedVoiceKeepsPlaying) {
    AudioVoice first;
    first.setClip(tone);
    first.setLoop(true);
    first.play();
    std::vector<AudioVoice> voices;
    voices.push_back(std::move(first));
    voices.emplace_back();  // reallocation moves the playing voice again
    EXPECT_TRUE(voices[0].isPlaying());
    EXPECT_TRUE(voices[0].isLooping());
    test::renderLeft(1024);
    EXPECT_GT(test::rms(test::renderLeft(4800)), 0.02);
    voices.clear();  // destroying the voices releases their sources
    test::renderLeft(1024);
    EXPECT_LT(test::rms(test::renderLeft(4800)), 1e-6);
}

TEST_F(LoopbackVoiceTest, SixteenBitRenderMatchesTheFloatMix) {
    AudioVoice voice;
    voice.setClip(tone);
    voice.setLoop(true);
    voice.play();
    test::renderLeft(2048);
    double floatRms = test::rms(test::renderLeft(4800));
    // The output is interleaved stereo, so 4800 frames need 9600 samples, and stepping by two
    // reads the left channel. These frames follow the ones measured as float; the levels still
    // agree because both stretches hold whole cycles of a looping tone.
    std::vector<std::int16_t> pcm(4800 * 2);
    ASSERT_TRUE(AudioSystem::renderLoopback(pcm.data(), 4800));
    double sum = 0.0;
    for (std::size_t i = 0; i < pcm.size(); i += 2) sum += static_cast<double>(pcm[i]) * pcm[i];
    EXPECT_NEAR(std::sqrt(sum / 4800) / 32767.0, floatRms, 0.01 * floatRms);
}

}  // namespace
}  // namespace zv

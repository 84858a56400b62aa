// Audio sources on scene objects, heard through the loopback device while a real engine runs frames.
#include "platform/audio/audio_source.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio_test_support.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"

namespace zv {
namespace {

// Drives AudioSource components as a game does: objects are built in code or loaded from scene
// JSON, the engine runs frames, and the loopback mix is rendered and measured as RMS. Two clocks
// run side by side. Engine frames move delays on, while rendering moves the sound on without
// touching them, so a test can listen without using up a delay. The output device, time scale and
// assets root are global, which is why the fixtures open or set what they depend on before each
// test.
constexpr int kRate = 48000;

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!AudioSystem::openLoopback(kRate)) GTEST_SKIP() << "OpenAL loopback is not available here";
        tone = AudioClip::fromSamples(test::sine(440.0f, 2.0f, kRate), 1, kRate, "tone");
        high = AudioClip::fromSamples(test::sine(1320.0f, 2.0f, kRate), 1, kRate, "high");
        // The time scale outlives a test, and one left at 0 would freeze the delays of the next.
        Time::setTimeScale(1.0f);
    }
    void TearDown() override { AudioSystem::shutdown(); }

    // Without a clip the source gets `tone`. The object owns the returned source, so the reference
    // is good only until either is destroyed.
    AudioSource& makeSource(AudioClipPtr clip = nullptr) {
        Object& o = Object::create("Speaker");
        auto& s = o.addComponent<AudioSource>();
        s.setClip(clip ? clip : tone);
        engine.runFrame(1.0f / 60);  // the source starts and is ticked from now on
        return s;
    }
    /// RMS of 0.1 s of the mix, after the fade of a source that has just started or stopped.
    static double heard() {
        test::renderLeft(2048);
        // 4800 frames hold 44 whole cycles of 440 Hz and 132 of 1320 Hz, so the RMS does not
        // depend on where in the wave the window starts. With the 2048 dropped frames a call uses
        // up 0.143 s of sound, which gives an unlooped 2 s clip about 14 calls.
        return test::rms(test::renderLeft(4800));
    }

    Engine engine;
    AudioClipPtr tone, high;
};

TEST_F(AudioSourceTest, PlayIsHeardAtItsVolumeAndStopSilences) {
    AudioSource& s = makeSource();
    EXPECT_EQ(heard(), 0.0);
    s.play();
    const double full = heard();
    EXPECT_GT(full, 0.05);
    EXPECT_TRUE(s.isPlaying());

    s.setVolume(0.5f);
    // Dividing by the level at volume 1 cancels whatever constant gain the mixer applies to a mono
    // source.
    EXPECT_NEAR(heard() / full, 0.5, 0.03);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(heard(), 1e-6);
}

TEST_F(AudioSourceTest, VolumeAboveOneIsKeptAndPlaysAtTheMixersLimit) {
    AudioSource& s = makeSource();
    s.play();
    const double unit = heard();
    s.setVolume(4.0f);
    EXPECT_FLOAT_EQ(s.getVolume(), 4.0f);
    const float limit = AudioSystem::getMaxVolume();
    // The mixer may cap gain below 4. With a limit of 1 the level must stay at 1 times `unit`,
    // although getVolume() still reports 4.
    const double expected = limit >= 4.0f ? 4.0 : limit;
    EXPECT_NEAR(heard() / unit, expected, 0.05 * expected);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsOnGameTimeAndFreezesWhilePaused) {
    AudioSource& s = makeSource();
    s.playDelayed(0.5f);
    engine.runFor(0.4f);
    EXPECT_LT(heard(), 1e-6) << "started before its delay";

    Time::setTimeScale(0.0f);
    engine.runFor(2.0f);
    EXPECT_LT(heard(), 1e-6) << "the delay ran on while the game was paused";
    EXPECT_TRUE(s.isPlaying()) << "a pending start reads as playing";

    Time::setTimeScale(1.0f);
    // 0.4 s passed before the pause and 0.15 s pass now, 0.55 s of game time against a delay of
    // 0.5 s. The 2 s at time scale 0 count for nothing.
    engine.runFor(0.15f);
    EXPECT_GT(heard(), 0.05);
}

/// Asks its object's source for a delayed start from inside its first update.
class DelayedCaller : public Component {
  public:
    float delay = 0;
    bool called = false;
    void update() override {
        // One request only: asking again in later frames would put the start off each time.
        if (called) return;
        called = true;
        // The source is looked up at the first update, not earlier, because the test adds it to
        // the object after this component.
        object().getComponent<AudioSource>()->playDelayed(delay);
    }
};

TEST_F(AudioSourceTest, DelayCountsFromTheCallNotFromTheStartOfItsFrame) {
    // The caller updates before the source in the same frame: that frame's time passed before the call.
    Object& o = Object::create("Speaker");
    o.addComponent<DelayedCaller>().delay = 2.5f / 60.0f;
    o.addComponent<AudioSource>().setClip(tone);
    // Two of the 2.5 frames of delay have passed by now. If the calling frame counted as well it
    // would be three, and the source would already be heard.
    engine.runFor(3.0f / 60.0f);  // the calling frame and two more: half a frame still to wait
    EXPECT_LT(heard(), 1e-6);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_GT(heard(), 0.05);
}

// One way to silence a source. `name` becomes the end of the generated test's name, so it must be
// unique and made of letters, digits or underscores.
struct SilencingCase {
    const char* name;
    std::function<void(AudioSource&)> silence;
};

class AudioSourceSilencingTest : public AudioSourceTest,
                                 public ::testing::WithParamInterface<SilencingCase> {};

TEST_P(AudioSourceSilencingTest, StopsAndIgnoresPlayWhileSilenced) {
    AudioSource& s = makeSource();
    // A one-shot and the clip sound together, so silencing has to cut both.
    s.playOneShot(high);
    s.play();
    ASSERT_GT(heard(), 0.05);
    // Two of the cases destroy the source, after which `s` must not be used. The handle is taken
    // beforehand and tells whether the source still exists; the replay check below runs just for
    // those that do.
    Handle<AudioSource> h(&s);
    GetParam().silence(s);
    engine.runFrame(1.0f / 60);
    EXPECT_LT(heard(), 1e-6);
    if (h) {
        h->play();
        h->playOneShot(high);
        EXPECT_LT(heard(), 1e-6) << "played while disabled or inactive";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceSilencingTest,
    ::testing::Values(SilencingCase{"Disabled", [](AudioSource& s) { s.setEnabled(false); }},
                      SilencingCase{"ObjectDeactivated", [](AudioSource& s) { s.object().setActive(false); }},
                      SilencingCase{"ComponentDestroyed", [](AudioSource& s) { Component::destroy(&s); }},
                      SilencingCase{"ObjectDestroyed", [](AudioSource& s) { Object::destroy(&s.object()); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndFollowTheSourcesSettings) {
    AudioSource& s = makeSource();
    s.play();
    const double clipAlone = heard();
    s.playOneShot(high, 1.0f);
    s.playOneShot(high, 1.0f);
    // The two one-shots start in step and add up to twice the amplitude, so with the clip the RMS
    // grows by sqrt(1 + 4) = 2.24. A single one-shot would give sqrt(2) = 1.41, below the 1.5
    // asked for.
    EXPECT_GT(heard(), clipAlone * 1.5) << "one-shots did not sound over the clip";
    EXPECT_EQ(s.getClip(), tone) << "a one-shot replaced the source's clip";

    s.setMute(true);
    EXPECT_LT(heard(), 1e-6) << "mute left the one-shots audible";
    s.setMute(false);
    s.stop();
    EXPECT_LT(heard(), 1e-6) << "stop left the one-shots playing";
}

TEST_F(AudioSourceTest, ManyOneShotsReuseABoundedSetOfVoices) {
    AudioSource& s = makeSource();
    // At volume 0.1 even fifty in step peak at 50 * 0.2 * 0.1 = 1.0, so the sum stays within full
    // scale.
    for (int i = 0; i < 50; ++i) s.playOneShot(high, 0.1f);
    EXPECT_GT(heard(), 0.0);
    s.stop();
    EXPECT_LT(heard(), 1e-6);
}

class AudioSourceSceneTest : public AudioSourceTest {
  protected:
    void SetUp() override {
        AudioSourceTest::SetUp();
        // A skip in the base SetUp() returns from that function alone, so it has to be checked
        // here before going on.
        if (IsSkipped()) return;
        std::filesystem::create_directories(dir.path / "sounds");
        std::filesystem::create_directories(dir.path / "scenes");
        std::filesystem::create_directories(dir.path / "prefabs");
        test::writeWav(dir.path / "sounds" / "hum.wav", test::sine(220.0f, 1.0f, kRate), 1, kRate);
        // From here the clip name "hum" in a scene means sounds/hum.wav in this folder.
        Assets::setRoot(dir.path);
    }
    void TearDown() override {
        AudioClip::unloadAll();
        AudioSourceTest::TearDown();
    }
    // Takes the fields by value, so adding the type leaves the caller's JSON unchanged.
    static Json sceneWith(Json source) {
        source["type"] = "AudioSource";
        return {{"version", 1}, {"objects", {{{"name", "Speaker"}, {"components", {source}}}}}};
    }
    test::TempDir dir;
};

TEST_F(AudioSourceSceneTest, FieldsAreReadFromTheSceneAndPlayOnAwakeStartsTheClip) {
    SceneManager::loadSceneFromJson(
        "T",
        sceneWith({{"clip", "hum"}, {"volume", 2.5}, {"pitch", 1.5}, {"loop", true}, {"playOnAwake", true}}));
    auto* s = findObject("Speaker")->getComponent<AudioSource>();
    ASSERT_NE(s->getClip(), nullptr);
    EXPECT_EQ(s->getClip()->getName(), "hum");
    EXPECT_FLOAT_EQ(s->getVolume(), 2.5f);
    EXPECT_FLOAT_EQ(s->getPitch(), 1.5f);
    EXPECT_TRUE(s->isLooping());
    // No frame has been run yet, so the load itself must have started the clip.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(heard(), 0.05);
}

// A clip read from a file keeps no samples once OpenAL has them: a new output reads the file again.
TEST_F(AudioSourceSceneTest, AClipFromAFileIsHeardAgainAfterTheOutputIsReopened) {
    SceneManager::loadSceneFromJson("T", sceneWith({{"clip", "hum"}, {"loop", true}, {"playOnAwake", true}}));
    auto* s = findObject("Speaker")->getComponent<AudioSource>();
    ASSERT_GT(heard(), 0.05);
    // The clip loops, so it is stopped first: sound on the new output can then come only from the
    // play() below.
    s->stop();
    AudioSystem::shutdown();
    ASSERT_TRUE(AudioSystem::openLoopback(kRate));
    s->play();
    engine.runFrame(1.0f / 60);
    EXPECT_GT(heard(), 0.05);
    EXPECT_EQ(s->getClip()->getFrameCount(), static_cast<std::size_t>(kRate)) << "one second of hum";
}

// Scenes built again find their clips by name without the disk, but only in the folder they came from.
TEST_F(AudioSourceSceneTest, AClipNameIsLookedUpInTheAssetsFolderInUse) {
    // Builds the same scene afresh and returns its clip's frame count, which tells the two files
    // apart: 48000 for the first folder, 24000 for the other.
    auto frames = [&] {
        SceneManager::loadSceneFromJson("T", sceneWith({{"clip", "hum"}}));
        return findObject("Speaker")->getComponent<AudioSource>()->getClip()->getFrameCount();
    };
    ASSERT_EQ(frames(), static_cast<std::size_t>(kRate));
    test::TempDir other;
    std::filesystem::create_directories(other.path / "sounds");
    test::writeWav(other.path / "sounds" / "hum.wav", test::sine(220.0f, 0.5f, kRate), 1, kRate);
    Assets::setRoot(other.path);
    EXPECT_EQ(frames(), static_cast<std::size_t>(kRate / 2)) << "the other folder's hum";
    Assets::setRoot(dir.path);
    // A cache keyed by name alone would hand back the other folder's clip here.
    EXPECT_EQ(frames(), static_cast<std::size_t>(kRate)) << "the first folder's hum again";
}

TEST_F(AudioSourceSceneTest, BadFieldsAreLoadErrorsThatNameTheProblem) {
    struct Case {
        Json source;
        const char* expected;
    };
    // A missing file, wrong JSON types and values out of range. A scene's negative volume is an
    // error, whereas AudioVoice::setVolume() turns it into 0.
    const Case cases[] = {
        {{{"clip", "nothing_here"}}, "nothing_here"},
        {{{"clip", 3}}, "sound name"},
        {{{"volume", -1}}, "negative"},
        {{{"pitch", 0}}, "pitch"},
        {{{"loop", "yes"}}, "true or false"},
    };
    for (const Case& c : cases) {
        // Stays empty if the load throws nothing, and the search below then fails the case.
        std::string message;
        try {
            SceneManager::loadSceneFromJson("T", sceneWith(c.source));
        } catch (const LoadError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.source.dump() << " gave: " << message;
    }
}

}  // namespace
}  // namespace zv

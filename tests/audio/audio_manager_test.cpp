// The audio manager, the sound handler and the music keep-alive in small headless scenes on the
// silent backend, where a voice moves through its clip by game time only.
#include "audio/audio_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/bg_sound_script.hpp"
#include "audio/sounds_handler.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"

namespace zorvane {
namespace {

using zv::AudioSource;

// Makes a clip of constant level 0.1 whose length is its sample count over the rate of 8000 per
// second: 0.5 seconds gives 4000 samples. The tests tell clips apart by name and position, so the
// content does not matter.
zv::AudioClipPtr clip(const char* name, float seconds = 1.0f) {
    return zv::AudioClip::fromSamples(std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f), 1,
                                      8000, name);
}

// Gives each test an empty preference store, a silent audio system, cleared singletons and its own
// engine. Sound moves on only when a test runs frames, so playback positions can be checked
// against the game time that has been run.
class AudioGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::AudioSystem::openSilent();
        zv::Log::setSink([this](std::string_view l) { log.emplace_back(l); });
        // The singletons are static and outlive a test, so a manager or handler remembered from
        // the previous test must be forgotten before this one creates its own. The mute flags are
        // static too.
        AudioManager::instance.reset();
        SoundsHandler::Instance.reset();
        SoundsHandler::ismutemusic = SoundsHandler::ismutesound = false;
        BGSoundScript::instance.reset();
        // One of the tests sets the time scale to 0, and the scale is not part of the fixture's
        // own state.
        zv::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        // The sink captures this fixture. It has to go before the members are destroyed: `log` is
        // destroyed ahead of `engine`, so a message logged while the engine goes down would
        // otherwise land in a dead vector.
        zv::Log::setSink(nullptr);
        zv::AudioSystem::shutdown();
        zv::Prefs::close();
    }

    // Loads a scene without objects of its own, so whatever is in it was either created by the
    // test or survived from the scene before.
    void enter(const std::string& scene) {
        zv::SceneManager::loadSceneFromJson(scene, {{"version", 1}, {"objects", zv::Json::array()}});
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    // Writes the sound switch; nullopt writes nothing, which leaves the key absent in a fresh
    // store. That is a different case from a stored 0.
    void sound(std::optional<int> value) {
        if (value) zv::Prefs::setInt("SOUND", *value);
    }

    /// A manager object as the shipped template builds it, with `sources` audio sources (music looping).
    AudioManager& makeManager(int sources = AudioManager::kSourceCount) {
        AudioManager& m = addManager(sources);
        frame();
        return m;
    }
    /// The same without running a frame: the manager has not started yet.
    AudioManager& addManager(int sources = AudioManager::kSourceCount) {
        zv::Object& o = zv::Object::create("AudioManager");
        // The position of a source decides its role: 0 to 3 are the looping music tracks, the rest
        // are short effects. Music clips last 10 seconds, longer than any test here plays them, so
        // a position read later has not wrapped round.
        for (int i = 0; i < sources; ++i) {
            auto& s = o.addComponent<AudioSource>();
            s.setClip(clip(("clip" + std::to_string(i)).c_str(), i < 4 ? 10.0f : 0.5f));
            s.setLoop(i < 4);
        }
        return o.addComponent<AudioManager>();
    }

    zv::Engine engine;
    std::vector<std::string> log;
};

// The switch is compared with 1, not tested for being nonzero: 2 and -1 keep everything silent,
// just as 0 and a missing value do. The menu track, the manager's effects and sources owned by
// other objects must all agree.
TEST_F(AudioGameTest, OnlySoundAtExactlyOneOpensTheGate) {
    struct Case {
        std::optional<int> value;
        bool on;
    };
    for (const Case c :
         {Case{std::nullopt, false}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{1, true}}) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "absent");
        zv::Prefs::openInMemory();
        sound(c.value);
        enter("MainMenu");
        AudioManager& m = makeManager();
        frame();
        EXPECT_EQ(m.BGMusic->isPlaying(), c.on);
        // Effects are named by member pointer, so a caller needs no manager at hand; the result
        // tells whether the effect was played.
        EXPECT_EQ(AudioManager::playEffect(&AudioManager::LevFail), c.on);
        EXPECT_EQ(m.LevFail->isPlaying(), c.on);
        EXPECT_EQ(AudioManager::getEffect(&AudioManager::bottleBottle) != nullptr, c.on);
        auto& own = zv::Object::create("Ball").addComponent<AudioSource>();
        own.setClip(clip("throw"));
        EXPECT_EQ(AudioManager::playIfSoundOn(&own), c.on);
        EXPECT_EQ(own.isPlaying(), c.on);
        // The manager survives scene loads, so it is destroyed by hand and a frame is run to
        // complete that. Otherwise the next case's manager would count as a second copy and remove
        // itself, leaving `m` referring to a destroyed object.
        zv::Object::destroy(&m.object());
        frame();
    }
}

// The gate needs both a live manager and the switch at 1, so here it stays closed although sound
// is on. A source that belongs to another object depends on the switch alone and still plays.
TEST_F(AudioGameTest, WithoutAManagerEffectsAreSkippedAndTheSwitchStillGatesOwnSources) {
    sound(1);
    enter("LEVEL1");
    EXPECT_FALSE(AudioManager::isGateOpen());
    EXPECT_FALSE(AudioManager::playEffect(&AudioManager::ClickSound));
    EXPECT_EQ(AudioManager::getEffect(&AudioManager::GroundTap), nullptr);
    AudioManager::updateLevelMusic("N");  // nothing to play, nothing to crash
    auto& own = zv::Object::create("Brick").addComponent<AudioSource>();
    own.setClip(clip("impact"));
    EXPECT_TRUE(AudioManager::playIfSoundOn(&own));
}

TEST_F(AudioGameTest, MenuTrackFollowsTheSwitchFrameByFrameAndRestartsFromItsBeginning) {
    sound(0);
    enter("MainMenu");
    AudioManager& m = makeManager();
    engine.runFor(0.5f);
    EXPECT_FALSE(m.BGMusic->isPlaying());

    sound(1);
    frame();
    EXPECT_TRUE(m.BGMusic->isPlaying()) << "switching on did not start the menu track on the next frame";
    engine.runFor(2.0f);
    EXPECT_GT(m.BGMusic->getTime(), 1.5f);

    sound(0);
    frame();
    EXPECT_FALSE(m.BGMusic->isPlaying());
    sound(1);
    frame();
    EXPECT_TRUE(m.BGMusic->isPlaying());
    // Only one frame has run since the switch came back on, so a restarted track stands near 0.017
    // seconds, while a resumed one would stand at about 2.
    EXPECT_LT(m.BGMusic->getTime(), 0.1f) << "the menu track resumed instead of starting over";
}

TEST_F(AudioGameTest, MenuTrackPlaysInTheMenuScenesOnlyAndMenusStopTheWorldTracks) {
    sound(1);
    enter("MainMenu");
    AudioManager& m = makeManager();
    struct Case {
        const char* scene;
        bool menu;
    };
    // The scene names mix the two kinds on purpose: LEVEL_SELECT_new counts as a menu and LEVEL213
    // does not, so a shared beginning of the name decides nothing.
    for (const Case c : {Case{"LEVEL1", false}, Case{"LEVEL_SELECT_new", true}, Case{"LEVEL213", false},
                         Case{"Tutorial Scene", true}, Case{"Splash", false}, Case{"MainMenu", true}}) {
        SCOPED_TRACE(c.scene);
        AudioManager::updateLevelMusic("D");  // as a level of the desert left it
        enter(c.scene);
        frame();
        EXPECT_EQ(m.BGMusic->isPlaying(), c.menu);
        EXPECT_EQ(m.Dmusic->isPlaying(), !c.menu) << "a menu scene left the level track playing";
    }
    EXPECT_EQ(AudioManager::Instance(), &m) << "the manager did not survive the scene loads";
}

TEST_F(AudioGameTest, StartingAWorldTrackStopsTheOtherTwoAndTheSwitchStopsThemAll) {
    sound(1);
    enter("LEVEL1");
    AudioManager& m = makeManager();
    const std::vector<std::pair<const char*, AudioManager::Source*>> worlds = {
        {"N", &m.Nmusic}, {"D", &m.Dmusic}, {"S", &m.Smusic}};
    for (const auto& [world, track] : worlds) {
        SCOPED_TRACE(world);
        // All three tracks are started directly, past the manager, so that the update has two
        // others to stop and one already playing to leave alone.
        for (const auto& other : worlds) (*other.second)->play();  // a level of each world came before
        AudioManager::updateLevelMusic(world);
        for (const auto& other : worlds)
            EXPECT_EQ((*other.second)->isPlaying(), other.second == track) << other.first;
    }

    engine.runFor(1.0f);
    AudioManager::updateLevelMusic("S");
    // The last pass of the loop left the snow track playing, and one more second has run since. A
    // restart would have put its position back to 0.
    EXPECT_GT(m.Smusic->getTime(), 0.9f) << "a playing world track was restarted";

    sound(0);
    AudioManager::updateLevelMusic("S");
    for (const auto& w : worlds) EXPECT_FALSE((*w.second)->isPlaying()) << w.first;
    // The switch is still off here, and this track was started directly. An unknown world must
    // change nothing at all, not even stop the tracks as a known world does while the switch is
    // off.
    m.Nmusic->play();
    AudioManager::updateLevelMusic("X");  // no such world: left alone
    EXPECT_TRUE(m.Nmusic->isPlaying());
}

TEST_F(AudioGameTest, ASecondManagerRemovesItselfAndTheMusicPlaysOn) {
    sound(1);
    enter("MainMenu");
    AudioManager& first = makeManager();
    engine.runFor(1.0f);

    enter("LEVEL_SELECT_new");
    // The handle turns empty once the object is destroyed, so the removal can be checked without
    // touching a dead object. No frame has run yet, so the copy exists up to the next line.
    zv::Handle<zv::Object> copyObject(&addManager().object());
    frame();
    EXPECT_FALSE(copyObject) << "the copy is still there";
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_TRUE(first.BGMusic->isPlaying());
    EXPECT_GT(first.BGMusic->getTime(), 1.0f) << "the second manager restarted the music";
}

TEST_F(AudioGameTest, AnObjectWithTooFewSourcesIsReportedAndLeavesTheRestSilent) {
    sound(1);
    enter("LEVEL1");
    // Five sources fill the four music tracks and `LevClear`, the fifth in order. `LevFail` is
    // sixth and stays empty, as do the effects after it.
    AudioManager& m = makeManager(5);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("5 audio sources"), std::string::npos) << log.back();
    EXPECT_TRUE(m.LevClear);
    EXPECT_FALSE(m.LevFail);
    EXPECT_FALSE(AudioManager::playEffect(&AudioManager::ballToBottle));
    // One more update with the missing sources; it passes by not crashing.
    frame();
}

TEST_F(AudioGameTest, LongLivedSingletonsKeepTheFirstAndDropLaterCopies) {
    // Hides the class behind two functions, one that adds the component and one that returns the
    // live instance, so a single test body covers all three singletons.
    struct Kind {
        const char* name;
        std::function<void(zv::Object&)> add;
        std::function<zv::Component*()> live;
    };
    const Kind kinds[] = {
        {"AudioManager", [](zv::Object& o) { o.addComponent<AudioManager>(); },
         [] { return static_cast<zv::Component*>(AudioManager::Instance()); }},
        {"SoundsHandler", [](zv::Object& o) { o.addComponent<SoundsHandler>(); },
         [] { return static_cast<zv::Component*>(SoundsHandler::Instance.get()); }},
        {"BGSoundScript", [](zv::Object& o) { o.addComponent<BGSoundScript>(); },
         [] { return static_cast<zv::Component*>(BGSoundScript::instance.get()); }},
    };
    sound(1);  // the manager keeps its menu track playing in the menu scenes
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        enter("MainMenu");
        // An object whose music source plays on awake, before the singleton rule runs.
        auto withMusic = [&](const char* name) -> AudioSource& {
            zv::Object& o = zv::Object::create(name);
            // The object stays inactive while it is put together, so that the source's play on
            // awake and the singleton's start-up both happen at the activation below, with every
            // component in place.
            o.setActive(false);
            auto& music = o.addComponent<AudioSource>();
            music.setClip(clip("music", 10.0f));
            music.setPlayOnAwake(true);
            k.add(o);
            o.setActive(true);
            return music;
        };
        AudioSource& firstSound = withMusic("first");
        zv::Handle<zv::Object> kept(&firstSound.object());

        enter("LEVEL_SELECT_new");
        AudioSource& secondSound = withMusic("second");
        zv::Handle<zv::Object> copy(&secondSound.object());
        // Checked before any frame runs: the copy has to be silent from its activation on, not
        // just after its removal, which takes until the next frame.
        EXPECT_FALSE(secondSound.isPlaying()) << "the copy's music sounded";
        frame();
        EXPECT_FALSE(copy);
        ASSERT_TRUE(kept) << "the first did not survive the scene load";
        EXPECT_EQ(&k.live()->object(), kept.get());
        EXPECT_TRUE(firstSound.isPlaying());
        // The survivor would live on through later scene loads, so it is removed before the next
        // kind is tried.
        zv::Object::destroy(kept.get());
        frame();
    }
}

class SoundsHandlerTest : public AudioGameTest {};

TEST_F(SoundsHandlerTest, DefaultMusicStartsAfterItsDelayOnGameTimeAndLoops) {
    enter("MainMenu");
    zv::Object& o = zv::Object::create("SoundsHandler");
    o.setActive(false);
    auto& m = o.addComponent<AudioSource>();
    auto& h = o.addComponent<SoundsHandler>();
    h.MusicSource = &m;
    // Two clips, so that the name check below shows that the first one is the default.
    h.music_clips = {clip("tune", 10.0f), clip("other", 10.0f)};
    h.bgMusicDelay = 0.5f;
    o.setActive(true);  // created now, with its fields in place

    EXPECT_EQ(m.getClip()->getName(), "tune");
    EXPECT_TRUE(m.isLooping());
    engine.runFor(0.4f);
    EXPECT_EQ(m.getTime(), 0.0f) << "started before its delay";
    zv::Time::setTimeScale(0.0f);
    engine.runFor(1.0f);
    EXPECT_EQ(m.getTime(), 0.0f) << "the delay ran on at time scale 0";
    zv::Time::setTimeScale(1.0f);
    // The delay counts game time: 0.4 seconds before the pause and 0.3 after it make 0.7, past the
    // delay of 0.5. The second spent at time scale 0 adds nothing.
    engine.runFor(0.3f);
    EXPECT_GT(m.getTime(), 0.0f);
}

TEST_F(SoundsHandlerTest, MuteFlagsBlockMusicAndEffectsUntilEnabledAgain) {
    enter("MainMenu");
    zv::Object& o = zv::Object::create("SoundsHandler");
    o.setActive(false);
    auto& m = o.addComponent<AudioSource>();
    auto& fx = o.addComponent<AudioSource>();
    auto& h = o.addComponent<SoundsHandler>();
    h.MusicSource = &m;
    h.AudioSource1 = &fx;
    h.music_clips = {clip("tune", 10.0f)};
    h.source1clips = {clip("star"), clip("ding")};
    // Keeps the activation from starting the music, so that the later checks see only the effect
    // of the calls made here.
    h.PlayMusicDefault = false;
    o.setActive(true);
    EXPECT_FALSE(m.isPlaying());

    // The two clips have indices 0 and 1, so 2 is just past the end and -1 is below the start;
    // both calls are skipped without a sound.
    h.PlaySource1Clip(2, 0);
    h.PlaySource1Clip(-1, 0);
    h.PlaySource2Clip(0, 0);  // no second source: skipped
    EXPECT_FALSE(fx.isPlaying());
    h.PlaySource1Clip(1, 0);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.getClip()->getName(), "ding");

    h.DisableSounds();
    EXPECT_FALSE(fx.isPlaying());
    h.PlaySource1Clip(0, 0);
    EXPECT_FALSE(fx.isPlaying());
    h.EnableSounds();
    h.PlaySource1Clip(0, 0);
    EXPECT_TRUE(fx.isPlaying());

    h.PlayMusic(false, 0);
    EXPECT_TRUE(m.isPlaying());
    h.DisableMusic();
    EXPECT_FALSE(m.isPlaying());
    h.PlayMusic(true, 0);
    h.StopMusic();
    EXPECT_FALSE(m.isPlaying());
    // Enabling starts the music again by itself, looping, with no new call to `PlayMusic` and even
    // though `StopMusic` came in between.
    h.EnableMusic();
    EXPECT_TRUE(m.isPlaying());
    EXPECT_TRUE(m.isLooping());
    // The whole log is compared, so the skipped clips, the absent second source and the switching
    // of effects must not log anything.
    EXPECT_EQ(log, (std::vector<std::string>{"DisableMusic", "EnableMusic"}));
}

// Checks the shipped template against the order in which the manager hands its sources to its
// fields; a swapped source would play the wrong sound with no error. It runs without the fixture,
// since it needs the real assets, and so opens and closes the services itself.
TEST(AudioManagerTemplate, ShippedTemplateHoldsTheTwelveSourcesInOrder) {
    const std::filesystem::path assets = ZORVANE_ASSET_DIR;
    // This one file stands for the whole generated set; without it the test is skipped, not
    // failed.
    if (!std::filesystem::exists(assets / "sounds" / "menu_track.ogg"))
        GTEST_SKIP() << "the generated sounds are not built yet (target zorvane_sounds)";
    // The root has to be set before the scene is loaded, because the template is looked up during
    // the load.
    zv::Assets::setRoot(assets);
    zv::Engine engine;
    zv::Prefs::openInMemory();
    zv::AudioSystem::openSilent();
    AudioManager::instance.reset();
    zv::Prefs::setInt("SOUND", 1);
    zv::SceneManager::loadSceneFromJson(
        "MainMenu",
        {{"version", 1}, {"objects", {{{"template", "audio_manager"}, {"name", "AudioManager"}}}}});
    engine.runFrame(1.0f / 60.0f);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    const std::vector<std::tuple<AudioManager::Source AudioManager::*, const char*, bool>> expected = {
        {&AudioManager::BGMusic, "menu_track", true},
        {&AudioManager::Nmusic, "world_forest", true},
        {&AudioManager::Dmusic, "world_desert", true},
        {&AudioManager::Smusic, "world_snow", true},
        {&AudioManager::LevClear, "level_cleared", false},
        {&AudioManager::LevFail, "level_failed", false},
        {&AudioManager::ClickSound, "click", false},
        {&AudioManager::SlingPull, "sling_pull", false},
        {&AudioManager::GroundTap, "ground_tap", false},
        {&AudioManager::WoodTap, "wood_tap", false},
        {&AudioManager::bottleBottle, "bottle_clink", false},
        {&AudioManager::ballToBottle, "ball_bottle", false},
    };
    for (const auto& [field, name, loops] : expected) {
        const AudioManager::Source& s = m->*field;
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->getClip()->getName(), name);
        EXPECT_EQ(s->isLooping(), loops) << name;
        // The manager decides what sounds and when; a source that played on awake would be heard
        // even with the switch off.
        EXPECT_FALSE(s->getPlayOnAwake()) << name;
    }
    EXPECT_TRUE(m->BGMusic->isPlaying());
    zv::AudioSystem::shutdown();
    zv::Prefs::close();
}

}  // namespace
}  // namespace zorvane

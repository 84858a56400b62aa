// The in-level controller: pause and resume with the time scale, the sound switch and its click,
// replay through the replay request, and the ways back to the level selection.
#include "progress/game_play_controller.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "flow_fixture.hpp"

namespace zorvane {
namespace {

// Each test runs on a level built in code rather than on a shipped scene. SetUp() writes the
// scenes that a replay or a way back leads to, and enterLevel() supplies the level that the player
// leaves.
class GamePlayControllerTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        writeScene("LEVEL_SELECT_new");
        // This LEVEL7 holds Reloaded, which the objects given to enter() lack. Finding Reloaded
        // therefore proves that the scene was loaded again and did not merely stay.
        writeScene("LEVEL7", {{{"name", "Reloaded"}, {"components", {{{"type", "GameScript"}}}}}});
        // The replay test expects LEVEL7 as the requested scene, so this number must match the
        // scene name.
        Global::currentLevel = 7;
    }
    // A level scene with the controller, its buttons and panel, and the level's GameScript.
    GamePlayController& enterLevel() {
        auto plain = [](const char* name, bool active = true) {
            return zv::Json{{"name", name}, {"active", active}};
        };
        // The controller finds its objects by these paths, so renaming a child means changing its
        // path too. The GameScript is needed because it carries out the replay request that the
        // controller only raises.
        enter("LEVEL7", {
                            {{"name", "Canvas"},
                             {"children",
                              {plain("gamePausePanel", false), plain("pauseBtn"), plain("replayBtn"),
                               plain("sound"), plain("mute")}}},
                            {{"name", "Controller"},
                             {"components",
                              {{{"type", "GamePlayController"},
                                {"gamePausePanel", "Canvas/gamePausePanel"},
                                {"pauseBtn", "Canvas/pauseBtn"},
                                {"replayBtn", "Canvas/replayBtn"},
                                {"sound", "Canvas/sound"},
                                {"mute", "Canvas/mute"}},
                               {{"type", "GameScript"}}}}},
                        });
        // A GameScript clears the replay flags when it starts. This frame gets that over with, so
        // a request raised by the test is not wiped.
        frame();
        return *zv::findObject("Controller")->getComponent<GamePlayController>();
    }
    // Searches through the canvas transform because zv::findObject returns active objects only. A
    // missing canvas, a missing child and a hidden child all give false.
    bool shown(const char* name) {
        zv::Object* canvas = zv::findObject("Canvas");
        zv::Transform* t = canvas ? canvas->transform().find(name) : nullptr;
        return t && t->object().activeSelf();
    }
};

TEST_F(GamePlayControllerTest, TheSwitchPictureFollowsTheStoredValue) {
    struct Case {
        std::optional<int> stored;
        bool soundShown;
        int storedAfter;
    };
    // Only 1 shows the sound picture. A missing value is stored as 1, while 5 counts as off and is
    // left as it is.
    const Case cases[] = {{std::nullopt, true, 1}, {1, true, 1}, {0, false, 0}, {5, false, 5}};
    for (const Case& c : cases) {
        // Each case needs an empty store before the level starts, or a value from the case before
        // would remain.
        zv::Prefs::openInMemory();
        if (c.stored) zv::Prefs::setInt("SOUND", *c.stored);
        enterLevel();
        EXPECT_EQ(shown("sound"), c.soundShown);
        EXPECT_EQ(shown("mute"), !c.soundShown);
        EXPECT_EQ(zv::Prefs::getInt("SOUND"), c.storedAfter);
    }
}

TEST_F(GamePlayControllerTest, PauseStopsGameTimeUntilResume) {
    GamePlayController& ctrl = enterLevel();
    ctrl.pause();
    EXPECT_EQ(zv::Time::timeScale(), 0.0f);
    EXPECT_TRUE(shown("gamePausePanel"));
    EXPECT_FALSE(shown("pauseBtn"));
    EXPECT_FALSE(shown("replayBtn"));
    // With the time scale at 0, half a second of running adds nothing to game time, so the exact
    // comparison holds.
    const float before = zv::Time::time();
    runFor(0.5f);
    EXPECT_EQ(zv::Time::time(), before);

    ctrl.resume();
    EXPECT_EQ(zv::Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("gamePausePanel"));
    EXPECT_TRUE(shown("pauseBtn"));
    EXPECT_TRUE(shown("replayBtn"));
}

TEST_F(GamePlayControllerTest, EveryThirdPauseOfTheRunIsTheInterstitialsTurn) {
    GamePlayController& ctrl = enterLevel();
    std::vector<int> counts;
    for (int i = 0; i < 5; ++i) {
        ctrl.pause();
        // The counter is static and is read while the game is paused. It goes 1, 2 and then wraps
        // to 0 on the third pause, which needs it to be 0 when the test starts.
        counts.push_back(GamePlayController::count);
        ctrl.resume();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(GamePlayControllerTest, MuteClicksAsSoundGoesOffSoundIsSilentAsItComesOn) {
    makeAudioManager();
    GamePlayController& ctrl = enterLevel();
    // The click expected from Mute() depends on sound being on beforehand, so the test stops here
    // if it is not.
    ASSERT_EQ(zv::Prefs::getInt("SOUND"), 1);

    ctrl.Mute();
    EXPECT_TRUE(clickPlaying());
    EXPECT_EQ(zv::Prefs::getInt("SOUND"), 0);
    EXPECT_FALSE(shown("sound"));
    EXPECT_TRUE(shown("mute"));

    // Ends the click started by Mute(), which could otherwise still be playing and be taken for
    // one from Sound().
    AudioManager::Instance()->ClickSound->stop();
    ctrl.Sound();
    EXPECT_FALSE(clickPlaying());
    EXPECT_EQ(zv::Prefs::getInt("SOUND"), 1);
    EXPECT_TRUE(shown("sound"));
    EXPECT_FALSE(shown("mute"));
}

TEST_F(GamePlayControllerTest, ReplayFromThePausePanelReloadsTheLevelWithOneMoreTry) {
    GamePlayController& ctrl = enterLevel();
    ctrl.pause();
    // Values other than zero tell counting up from resetting: 2 becomes 3 and 3 becomes 4.
    Global::noOfTries = 2;
    Global::retryCount = 3;
    // The 0 does not choose the level, since LEVEL7 is still expected. The call sets the time
    // scale and raises the request at once, but the scene changes only in the next frame.
    ctrl.Load(0);
    EXPECT_EQ(zv::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameScript::isReplay);
    EXPECT_EQ(GameScript::sceneName, "LEVEL7");
    EXPECT_EQ(Global::noOfTries, 3);
    EXPECT_EQ(Global::retryCount, 4);

    frame();  // the request is carried out ...
    EXPECT_NE(zv::findObject("Reloaded"), nullptr);
    frame();  // ... and the reloaded level's GameScript clears it when it starts
    EXPECT_EQ(scene(), "LEVEL7");
    EXPECT_FALSE(GameScript::isReplay);
}

TEST_F(GamePlayControllerTest, BackToTheSelection) {
    struct Case {
        void (GamePlayController::*action)();
        int triesAfter;
        bool skipAfter;
    };
    // Both ways start with 4 tries and an active skip. GoBack clears the two, GoToMain keeps them.
    const Case cases[] = {{&GamePlayController::GoBack, 0, false}, {&GamePlayController::GoToMain, 4, true}};
    for (const Case& c : cases) {
        GamePlayController& ctrl = enterLevel();
        // Pausing sets the time scale to 0, so the 1 expected below shows that leaving restored
        // it.
        ctrl.pause();
        Global::noOfTries = 4;
        Global::isSkipActive = true;
        (ctrl.*c.action)();
        frame();
        EXPECT_EQ(scene(), "LEVEL_SELECT_new");
        EXPECT_EQ(zv::Time::timeScale(), 1.0f);
        EXPECT_EQ(Global::noOfTries, c.triesAfter);
        EXPECT_EQ(Global::isSkipActive, c.skipAfter);
    }
}

}  // namespace
}  // namespace zorvane

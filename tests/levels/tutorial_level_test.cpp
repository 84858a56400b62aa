// Level 1 and its tutorial overlay: it waits for the "Done" button on a first visit and starts
// at once on a replay.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "core/sling_shot.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"

namespace zorvane {
namespace {

class TutorialLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::Log::setQuiet(true);
    }
    void TearDown() override {
        // The engine goes first, while the in-memory store is still open and before the play state
        // it works on is reset.
        engine_.reset();
        resetLevelPlayState();
        zv::Log::setQuiet(false);
        zv::Prefs::close();
    }
    // Play state sits in statics that outlive an engine, so it is cleared before each entry. The
    // tutorial flag is set after that reset and before the scene loads, so the level starts with
    // the value the test chose.
    void enter(bool tutorialSeen) {
        resetLevelPlayState();
        Global::tutorialDisplaye = tutorialSeen;
        engine_ = std::make_unique<zv::Engine>();
        zv::SceneManager::loadSceneNow("LEVEL1");
    }
    // A path that finds no object counts as not shown, so the negative checks hold whether the
    // overlay was hidden or removed.
    static bool shown(const char* path) {
        zv::Object* o = zv::findObject(path);
        return o && o->activeInHierarchy();
    }
    // Polled by runUntil while the level is still starting, so the manager and its slingshot are
    // tested for null before they are used.
    static bool ballReady() {
        GameManager* gm = GameManager::instance.get();
        return gm && GameManager::gameState == GameState::Playing && gm->slingShot &&
               gm->slingShot->isActiveAndEnabled() && gm->slingShot->birdToThrow;
    }
    std::unique_ptr<zv::Engine> engine_;
};

TEST_F(TutorialLevel, AFirstVisitWaitsForDoneThenBringsTheBall) {
    enter(false);
    // Three seconds pass without a click, and the state must still be Start: time alone does not
    // begin the level.
    engine_->runFor(3.0f);
    EXPECT_EQ(GameManager::gameState, GameState::Start);
    for (const char* p : {"TutorialUI/Tuto 2", "TutorialUI/Done", "TutorialUI/Blur_bg"})
        EXPECT_TRUE(shown(p)) << p;

    zv::Object* done = zv::findObject("TutorialUI/Done");
    ASSERT_NE(done, nullptr);
    auto* button = done->getComponent<zv::Button>();
    ASSERT_NE(button, nullptr);
    // Calls the button's listeners directly, so no pointer position or hit test is involved.
    button->onClick.invoke();

    EXPECT_TRUE(engine_->runUntil(ballReady, 10.0f));
    for (const char* p : {"TutorialUI/Tuto 2", "TutorialUI/Done", "TutorialUI/Blur_bg"})
        EXPECT_FALSE(shown(p)) << p;
    EXPECT_TRUE(shown("Canvas/PauseUI/pauseBtn"));
    EXPECT_TRUE(shown("Canvas/PauseUI/replayBtn"));
    // The level's pieces were built up and stand: the bottle waits on its box.
    engine_->runFor(2.0f);
    // A count still at 0 of 1 shows that the build settling did not score by itself.
    EXPECT_EQ(Global::count, 0);
    EXPECT_EQ(Global::target, 1);
}

// Nobody presses Done here, so a level that still waited for it would run into the ten-second
// limit and fail.
TEST_F(TutorialLevel, AReplayStartsWithoutTheTutorial) {
    enter(true);
    EXPECT_TRUE(engine_->runUntil(ballReady, 10.0f));
    for (const char* p : {"TutorialUI/Tuto 2", "TutorialUI/Done", "TutorialUI/Blur_bg"})
        EXPECT_FALSE(shown(p)) << p;
}

}  // namespace
}  // namespace zorvane

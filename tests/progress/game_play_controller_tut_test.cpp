// The shipped tutorial scene: its controller starts the level at once, and its back button only
// raises the level-end flags.
#include "progress/game_play_controller_tut.hpp"

#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "flow_fixture.hpp"

namespace zorvane {
namespace {

class TutorialSceneTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        zv::SceneManager::loadSceneNow("Tutorial Scene");
        frame();
    }
    // Only active objects are found, so a hidden one reads as not shown.
    static bool shown(const char* path) { return zv::findObject(path) != nullptr; }
};

TEST_F(TutorialSceneTest, TheLevelStartsWithTheTutorialPanelsHidden) {
    EXPECT_TRUE(shown("Canvas/PauseUI/pauseBtn"));
    EXPECT_TRUE(shown("Canvas/PauseUI/replayBtn"));
    EXPECT_FALSE(shown("TutorialUI/TutorialPanel"));
    EXPECT_FALSE(shown("TutorialUI/doneBtn"));
    EXPECT_FALSE(shown("TutorialUI/rewardBG"));
    EXPECT_NE(GameManager::gameState, GameState::Start);
    runFor(3.0f);
    EXPECT_EQ(GameManager::gameState, GameState::Playing) << "the first ball waits at the slingshot";
}

TEST_F(TutorialSceneTest, BackRaisesTheLevelEndWithTheSelectionAsTheWayOut) {
    GameScript::sceneName = "LEVEL1";
    zv::findObjectOfType<GamePlayControllerTut>()->GoBack();
    EXPECT_TRUE(GameScript::isGameOver);
    EXPECT_FALSE(GameScript::isReplay);
    EXPECT_EQ(GameScript::sceneName, "LEVEL_SELECT_new");
    frame();
    EXPECT_EQ(scene(), "Tutorial Scene");
}

}  // namespace
}  // namespace zorvane

// The replay flags: a level's GameScript clears them when it starts, GameOver raises both, and a
// replay request reloads its scene once.
#include "progress/game_script.hpp"

#include <gtest/gtest.h>

#include "flow_fixture.hpp"
#include "progress/go_to_main_menu.hpp"

namespace zorvane {
namespace {

class GameScriptTest : public flowtest::FlowFixture {
  protected:
    GameScript& enterLevel() {
        enter("LEVEL3", {{{"name", "Flags"}, {"components", {{{"type", "GameScript"}}}}}});
        return *zv::findObject("Flags")->getComponent<GameScript>();
    }
};

TEST_F(GameScriptTest, StartClearsTheFlagsAndGameOverRaisesBoth) {
    GameScript::isGameOver = GameScript::isReplay = false;
    GameScript& gs = enterLevel();
    gs.GameOver();
    EXPECT_TRUE(GameScript::isGameOver);
    EXPECT_TRUE(GameScript::isReplay);

    GameScript::sceneName = "LEVEL404";  // nowhere to go: the flags stay until a level starts
    frame();
    EXPECT_EQ(scene(), "LEVEL3");
    enterLevel();
    frame();
    EXPECT_FALSE(GameScript::isGameOver);
    EXPECT_FALSE(GameScript::isReplay);
}

TEST_F(GameScriptTest, AReplayRequestLoadsItsSceneOnce) {
    int loads = 0;
    writeScene("LEVEL_SELECT_new", {{{"name", "Selection"}}});
    enterLevel();
    frame();
    GameScript::isReplay = true;  // raised after the level started, as the replay button does
    for (int i = 0; i < 3; ++i) {
        frame();
        if (zv::findObject("Selection")) {
            ++loads;
            zv::findObject("Selection")->setName("Seen");
        }
    }
    EXPECT_EQ(scene(), "LEVEL_SELECT_new");
    EXPECT_EQ(loads, 1);
}

using GoToMainMenuTest = flowtest::FlowFixture;

TEST_F(GoToMainMenuTest, OpensTheMenuOnItsWorldPanel) {
    writeScene("MainMenu");
    Global::currentLevel = 117;
    zv::Object::create("Button").addComponent<GoToMainMenu>().GoToMenu();
    frame();
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(Global::currentLevel, 1);
    EXPECT_TRUE(Global::fromLevelSelection);
}

}  // namespace
}  // namespace zorvane

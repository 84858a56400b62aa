// The shipped levels as loaded: one set of in-level buttons, and every bottle and can wired to the
// very panel, buttons and stars the level controller shows, so a win shows its stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "progress/progress_rules.hpp"
#include "targets/pig.hpp"

namespace zorvane {
namespace {

class LevelScene : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::Log::setQuiet(true);
        resetLevelPlayState();
        Global::tutorialDisplaye = true;  // level 1 as replayed: no tutorial to wait for
        engine_ = std::make_unique<zv::Engine>();
        zv::SceneManager::loadSceneNow("LEVEL" + std::to_string(GetParam()));
        engine_->runFrame(1.0f / 60.0f);
    }
    void TearDown() override {
        engine_.reset();
        resetLevelPlayState();
        zv::Log::setQuiet(false);
        zv::Prefs::close();
    }
    std::unique_ptr<zv::Engine> engine_;
};

TEST_P(LevelScene, HasOneSetOfInLevelButtons) {
    int pause = 0, replay = 0;
    for (zv::Button* b : zv::findObjectsOfType<zv::Button>()) {
        pause += b->object().name() == "pauseBtn";
        replay += b->object().name() == "replayBtn";
    }
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(replay, 1);
}

TEST_P(LevelScene, EveryTargetShowsTheControllersPanelAndStars) {
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->gameOverPanel);
    ASSERT_EQ(gm->stars.size(), 3u);
    auto pigs = zv::findObjectsOfType<Pig>();
    ASSERT_FALSE(pigs.empty());
    for (Pig* p : pigs) {
        const std::string& name = p->object().name();
        EXPECT_EQ(p->gameOverPanel.get(), gm->gameOverPanel.get()) << name;
        EXPECT_EQ(p->pauseBtn.get(), gm->pauseBtn.get()) << name;
        EXPECT_EQ(p->replayBtn.get(), gm->replayBtn.get()) << name;
        EXPECT_EQ(p->star0.get(), gm->star0.get()) << name;
        ASSERT_EQ(p->stars.size(), 3u) << name;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(p->stars[i]) << name << " star " << i;
            EXPECT_EQ(p->stars[i].get(), gm->stars[i].get()) << name << " star " << i;
        }
    }
}

// A bottle or can standing on the floor counts as down on its first contact: none may start there.
TEST_P(LevelScene, NothingIsDownBeforeTheFirstThrow) {
    engine_->runFor(5.0f);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_EQ(Global::count, 0);
    EXPECT_EQ(Global::birdCount, 0);
}

std::string levelName(const ::testing::TestParamInfo<int>& p) {
    return "LEVEL" + std::to_string(p.param);
}

// The levels of a world whose scenes are shipped (a world is built up a level at a time).
std::vector<int> shippedLevels(std::string_view world) {
    std::vector<int> out;
    for (int level : getWorldLevels(world))
        if (std::filesystem::exists(std::string(ZORVANE_SOURCE_DIR) + "/assets/scenes/" +
                                    getLevelSceneName(level) + ".json"))
            out.push_back(level);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Forest, LevelScene, ::testing::Range(1, 13), levelName);
INSTANTIATE_TEST_SUITE_P(Desert, LevelScene, ::testing::ValuesIn(shippedLevels("D")), levelName);
INSTANTIATE_TEST_SUITE_P(Snow, LevelScene, ::testing::ValuesIn(shippedLevels("S")), levelName);

}  // namespace
}  // namespace zorvane

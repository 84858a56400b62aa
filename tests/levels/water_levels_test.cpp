// The pools of the water levels as shipped: a bottle that drops into one ends the level at once without
// counting, its surface keeps moving, and the warning over it speaks the player's language.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/store/prefs.hpp"
#include "targets/pig.hpp"
#include "targets/render_text.hpp"
#include "targets/world_text.hpp"
#include "text/water_warning.hpp"

namespace zorvane {
namespace {

// One case of the suite: a level and one of its pools. A level with two pools appears twice, and
// each case loads the scene afresh.
struct WaterPool {
    int level;
    int pool;  ///< "pool (N)" of the level
};

class WaterPoolScene : public ::testing::TestWithParam<WaterPool> {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::Log::setQuiet(true);
        // Clears what an earlier case left in the static play state before the new engine and
        // scene are built on it.
        resetLevelPlayState();
        engine_ = std::make_unique<zv::Engine>();
        zv::SceneManager::loadSceneNow("LEVEL" + std::to_string(GetParam().level));
        engine_->runFor(3.0f);  // the ball is at the slingshot, the build has settled
    }
    void TearDown() override {
        engine_.reset();
        resetLevelPlayState();
        zv::Log::setQuiet(false);
        zv::Prefs::close();
    }
    // Gives null when the level has no pool of that number, so the first test asserts on it before
    // using its position.
    static zv::Object* pool() { return zv::findObject("pool (" + std::to_string(GetParam().pool) + ")"); }
    std::unique_ptr<zv::Engine> engine_;
};

TEST_P(WaterPoolScene, ABottleDroppedIntoThePoolFailsTheLevelWithoutCounting) {
    ASSERT_NE(pool(), nullptr);
    // Any bottle will do, since the test moves it to the pool itself instead of playing a shot.
    auto pigs = zv::findObjectsOfType<Pig>();
    ASSERT_FALSE(pigs.empty());
    zv::Object& bottle = pigs.front()->object();
    bottle.transform().setPosition({pool()->transform().position().x, -1.0f, 0.0f});
    // Without this, speed left from the settled build could carry the bottle sideways, past the
    // pool's edge.
    bottle.getComponent<zv::Rigidbody2D>()->setVelocity({0, 0});
    engine_->runFor(2.0f);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    // The two panels are told apart on purpose: the failed panel must be up and the game-over
    // panel must not, only two seconds after the drop.
    EXPECT_TRUE(gm->gameFailed->activeSelf()) << "the failed panel shows at once";
    EXPECT_FALSE(gm->gameOverPanel->activeSelf());
    EXPECT_EQ(Global::count, 0) << "the pool's bottom is not floor";
    EXPECT_LT(bottle.transform().position().y, -3.5f) << "the bottle sank into the pool";
}

TEST_P(WaterPoolScene, TheWavesKeepMovingWithinOneWaveOfTheirPlace) {
    zv::Object* front = zv::findObject("pool (" + std::to_string(GetParam().pool) + ")/waveFront");
    ASSERT_NE(front, nullptr);
    std::vector<float> xs;
    // Forty samples at 0.1 s steps span 3.9 s. The position is local, so it is measured against
    // the pool and not the level.
    for (int i = 0; i < 40; ++i) {
        xs.push_back(front->transform().localPosition().x);
        engine_->runFor(0.1f);
    }
    float lo = xs[0], hi = xs[0];
    for (float x : xs) lo = std::min(lo, x), hi = std::max(hi, x);
    // The two limits catch opposite errors. A still surface has a range of 0, while one sliding
    // steadily at 0.2 units a second would cover 0.78 by the last sample and break the upper
    // limit.
    EXPECT_GT(hi - lo, 0.3f) << "the surface stands still";
    EXPECT_LE(hi - lo, 0.51f) << "the surface drifts away from its pool";
}

TEST_P(WaterPoolScene, TheWarningIsInThePlayersLanguageOverTheLevel) {
    zv::Object* warning = zv::findObject("waterWarning");
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(warning->getComponent<RenderText>(), nullptr);
    // The expected text comes from the function that picks the warning for a level, so no language
    // is written into the test. It is optional, hence the check before it is dereferenced.
    auto expected = waterWarningText(GetParam().level);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(warning->getComponent<WorldText>()->text, *expected);
    // The pool lies under the warning's width, so its arrows point at water.
    EXPECT_LT(std::abs(pool()->transform().position().x - warning->transform().position().x), 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Snow, WaterPoolScene,
                         ::testing::Values(WaterPool{25, 1}, WaterPool{27, 1}, WaterPool{27, 2},
                                           WaterPool{28, 1}),
                         [](const ::testing::TestParamInfo<WaterPool>& p) {
                             // Test names must be unique within a suite. Level 27 is listed twice,
                             // so the pool number is needed to give LEVEL27_pool1 and
                             // LEVEL27_pool2.
                             return "LEVEL" + std::to_string(p.param.level) + "_pool" +
                                    std::to_string(p.param.pool);
                         });

}  // namespace
}  // namespace zorvane

// Level 901 (tests/fixtures/scenes) played headless: turns, results, stars, the extra ball.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "audio/audio_manager.hpp"
#include "cli/commands.hpp"
#include "core/game_manager.hpp"
#include "core/level_runner.hpp"
#include "core/panel_text.hpp"
#include "core/sling_shot.hpp"
#include "monetization/ad_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zorvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LevelRun : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::Assets::addSceneDir(std::string(ZORVANE_SOURCE_DIR) + "/tests/fixtures/scenes");
        zv::setLanguageOverride("en");
        zv::Prefs::openInMemory();
    }
    void TearDown() override {
        engine_.reset();
        resetLevelPlayState();
        zv::Prefs::close();
    }
    // Enters level 901 in an engine of this test.
    void enter() {
        engine_.reset();
        resetLevelPlayState();
        engine_ = std::make_unique<zv::Engine>();
        zv::SceneManager::loadSceneNow("LEVEL901");
    }
    GameManager& gm() { return *GameManager::instance; }
    SlingShot& sling() { return *gm().slingShot; }
    bool ready() {
        auto* gmp = GameManager::instance.get();
        if (!gmp || GameManager::gameState != GameState::Playing || !sling().isActiveAndEnabled() ||
            !sling().birdToThrow || sling().slingShootState != SlingshotState::Idle)
            return false;
        auto* c = sling().birdToThrow->getComponent<zv::CircleCollider2D>();
        return c && c->isActiveAndEnabled();
    }
    bool waitReady() {
        return engine_->runUntil([this] { return ready(); }, 30.0f);
    }
    zv::Vec2 screen(zv::Vec2 w) {
        zv::Vec3 s = zv::Camera::main()->worldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    // Presses on the waiting ball and drags the pointer to `world`, holding it there.
    void pressAndDrag(zv::Vec2 world) {
        zv::InputFeed::pointerDown(screen(sling().birdToThrow->transform().position().xy()));
        engine_->runFrame(kFrame);
        zv::InputFeed::pointerMove(screen(world));
        engine_->runFrame(kFrame);
    }
    void release(zv::Vec2 world) {
        zv::InputFeed::pointerUp(screen(world));
        engine_->runFrame(kFrame);
    }
    void shoot(zv::Vec2 offset) {
        ASSERT_TRUE(waitReady());
        zv::Vec2 p = sling().slingShootMiddleVector.xy() + offset;
        pressAndDrag(p);
        release(p);
    }
    bool panelUp() {
        return gm().gameOverPanel->activeSelf() || gm().gameFailed->activeSelf() ||
               gm().rewardCanvas->activeSelf();
    }
    void runToResult() {
        engine_->runUntil([this] { return panelUp(); }, 30.0f);
    }

    std::unique_ptr<zv::Engine> engine_;
};

TEST_F(LevelRun, PullIsClampedAndLaunchSpeedGrowsWithTheSquareOfThePull) {
    enter();
    ASSERT_TRUE(waitReady());
    zv::Vec3 rest = sling().slingShootMiddleVector;
    pressAndDrag(rest.xy() + zv::Vec2{-3.0f, 0.0f});
    ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
    zv::Object& ball = *sling().birdToThrow;
    EXPECT_NEAR(distance(ball.transform().position(), rest), 1.5f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().x, rest.x - 1.5f, 1e-4f);
    std::vector<zv::Vec2> preview = sling().trajectoryPoints(ball.transform().position().xy(), 1.5f);
    ASSERT_EQ(preview.size(), 25u);
    EXPECT_EQ(preview.front(), ball.transform().position().xy());

    release(rest.xy() + zv::Vec2{-3.0f, 0.0f});
    EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
    EXPECT_EQ(Global::birdCount, 1);
    auto* body = ball.getComponent<zv::Rigidbody2D>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().x, sling().throwSpeed * 1.5f * 1.5f, 0.3f);  // a frame of gravity aside
}

TEST_F(LevelRun, ReleaseAtTheRestPointDoesNotThrow) {
    enter();
    ASSERT_TRUE(waitReady());
    zv::Vec2 rest = sling().slingShootMiddleVector.xy();
    pressAndDrag(rest);
    release(rest);
    EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
    EXPECT_EQ(Global::birdCount, 0);
    // The ball can be grabbed again: its waiting circle is back, so the level goes on.
    pressAndDrag(rest + zv::Vec2{-3.0f, 0.0f});
    release(rest + zv::Vec2{-3.0f, 0.0f});
    EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
    EXPECT_EQ(Global::birdCount, 1);
}

// Held still, the pointer either holds the ball at its waiting place (straight below the fork) or
// keeps it where it is pulled to: on every frame the same, whatever the fork's tilt.
TEST_F(LevelRun, APointerHeldStillKeepsTheBallWhereItIsOnEveryFrame) {
    struct Case {
        float degrees, pull;
        bool held;
    };
    for (const Case& c : {Case{51, 1.1f, false}, Case{45, 1.2f, false}, Case{60, 1.3f, false},
                          Case{75, 1.0f, true}, Case{88, 1.4f, true}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, pull " << c.pull);
        enter();
        ASSERT_TRUE(waitReady());
        const zv::Vec3 rest = sling().slingShootMiddleVector;
        const zv::Vec3 wait = sling().birdToThrow->transform().position();
        const float a = c.degrees * std::numbers::pi_v<float> / 180.0f;
        const zv::Vec2 p = rest.xy() - zv::Vec2{std::cos(a), std::sin(a)} * c.pull;
        pressAndDrag(p);
        zv::Transform& ball = sling().birdToThrow->transform();
        for (int frame = 0; frame < 4; ++frame) {
            engine_->runFrame(kFrame);
            EXPECT_NEAR(distance(ball.position().xy(), c.held ? wait.xy() : p), 0.0f, 1e-4f)
                << "frame " << frame;
        }
        release(p);
        auto* body = sling().birdToThrow->getComponent<zv::Rigidbody2D>();
        const float d = c.held ? distance(rest, wait) : c.pull;
        EXPECT_NEAR(body->velocity().length(), sling().throwSpeed * d * d, 0.3f);
    }
}

TEST_F(LevelRun, TurnLastsThreeSecondsThenTheNextBallComesUp) {
    enter();
    shoot({-1.2f, -0.5f});
    double thrownAt = sling().timeSinceThrown;
    EXPECT_TRUE(
        engine_->runUntil([] { return GameManager::gameState == GameState::BirdMovingToSlingshot; }, 10.0f));
    EXPECT_NEAR(zv::Time::timeDouble() - thrownAt, 3.0, 0.05);
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(gm().currentBirdIndex, 1);
    EXPECT_EQ(sling().birdToThrow.get(), gm().birds[1].get());
}

constexpr zv::Vec2 kMiss{-0.6f, -0.2f};  // falls short of the stand
constexpr zv::Vec2 kHit{-1.45f, -0.4f};  // sweeps both bottles off the plank

// Played one after another on the same store: the stars follow the balls left, the stored value
// only ever rises.
TEST_F(LevelRun, BottlesDownWinWithStarsByBallsLeftAndTheBestResultStays) {
    struct Case {
        std::vector<zv::Vec2> shots;
        int stars, stored;
    };
    for (const Case& c :
         {Case{{kMiss, kHit}, 2, 2}, {{kMiss, kMiss, kHit}, 1, 2}, {{kHit}, 3, 3}, {{kMiss, kHit}, 2, 3}}) {
        LevelRunResult r = playLevel(901, c.shots);
        SCOPED_TRACE(cli::formatLevelRunJson(r));
        EXPECT_EQ(r.result, "won");
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(r.thrown, static_cast<int>(c.shots.size()));
        EXPECT_EQ(r.stars, c.stars);
        EXPECT_EQ(r.stored, c.stored);
        EXPECT_EQ(r.title, "Level Cleared");
    }
}

// The turn's end presents a win the bottles did not (the count reached by other means).
TEST_F(LevelRun, CameraReturnPresentsAWinTheBottlesDidNotShow) {
    enter();
    shoot(kMiss);
    Global::count = Global::target;
    runToResult();
    ASSERT_TRUE(gm().gameOverPanel->activeSelf());
    EXPECT_FALSE(gm().gameFailed->activeSelf());
    int shown = 0;
    for (auto& s : gm().stars) shown += s->activeSelf();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(zv::Prefs::getInt("level901"), 3);
    EXPECT_EQ(getPanelText(gm().txt), "Level Cleared ");
    EXPECT_EQ(gm().outcomeReport, "levelPassed 901 , N");
}

TEST_F(LevelRun, MissingEveryBallFailsWithoutOfferWhenNoAdIsLoaded) {
    LevelRunResult r = playLevel(901, {kMiss, kMiss, kMiss});
    EXPECT_EQ(r.result, "lost");
    EXPECT_EQ(r.thrown, 3);
    EXPECT_EQ(r.target, 2);
    EXPECT_EQ(r.stars, 0);
    EXPECT_FALSE(r.stored.has_value());
    EXPECT_EQ(r.title, "Level Failed");
    // The same shots in the same process give the same run.
    EXPECT_EQ(cli::formatLevelRunJson(playLevel(901, {kMiss, kMiss, kMiss})), cli::formatLevelRunJson(r));
}

TEST_F(LevelRun, ExtraBallIsOfferedOnceAndCountsAsUsedOnArrival) {
    enter();
    AdScript::rewardLoaded = true;
    for (int i = 0; i < 3; ++i) shoot(kMiss);
    runToResult();
    ASSERT_TRUE(gm().rewardCanvas->activeSelf());
    EXPECT_FALSE(gm().gameFailed->activeSelf());

    // The advertisement pays out the extra ball.
    AdScript::continueReward = true;
    AdScript::hideSkipRewardBtn = true;
    GameManager::gameState = GameState::RewardedBall;
    engine_->runFrame(kFrame);
    EXPECT_TRUE(gm().isReward);
    EXPECT_FALSE(gm().rewardCanvas->activeSelf());
    EXPECT_FALSE(Global::rewardUsed);  // not before the camera has arrived
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(Global::rewardUsed);
    EXPECT_EQ(sling().birdToThrow.get(), gm().rewardBall.get());

    shoot(kMiss);
    runToResult();
    EXPECT_TRUE(gm().gameFailed->activeSelf());  // no second offer
    EXPECT_FALSE(gm().rewardCanvas->activeSelf());
    EXPECT_EQ(Global::birdCount, 4);
    EXPECT_EQ(gm().outcomeReport, "levelFailed 901 , N");
}

// The level's effects follow the sound switch: the throw and the failure sting are heard with the
// switch on, and nothing with it off.
TEST_F(LevelRun, ThrowAndFailureSoundsFollowTheSoundSwitch) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        zv::Prefs::setInt("SOUND", sound);
        enter();
        for (int i = 0; i < 3; ++i) {
            shoot(kMiss);
            EXPECT_EQ(gm().birds[static_cast<size_t>(i)]->getComponent<zv::AudioSource>()->isPlaying(),
                      sound == 1);
        }
        ASSERT_TRUE(AudioManager::Instance());
        zv::AudioSource* fail = AudioManager::Instance()->LevFail.get();
        ASSERT_TRUE(fail);
        runToResult();
        ASSERT_TRUE(gm().gameFailed->activeSelf());
        EXPECT_EQ(fail->isPlaying(), sound == 1);
        engine_.reset();
    }
}

// The won panel's buttons work through the pointer: retry counts a try and plays the level again.
TEST_F(LevelRun, RetryOnTheClearedPanelReplaysTheLevel) {
    enter();
    shoot(kHit);
    runToResult();
    ASSERT_TRUE(gm().gameOverPanel->activeSelf());
    engine_->runUntil([] { return false; }, 3.0f);  // the panel has settled
    auto* rect = gm().retry->getComponent<zv::RectTransform>();
    ASSERT_TRUE(rect);
    std::array<zv::Vec2, 4> c = rect->screenCorners();
    zv::Vec2 middle = (c[0] + c[2]) * 0.5f;
    zv::InputFeed::pointerDown(middle);
    engine_->runFrame(kFrame);
    zv::InputFeed::pointerUp(middle);
    engine_->runFrame(kFrame);
    EXPECT_EQ(Global::noOfTries, 1);
    EXPECT_TRUE(Global::tutorialDisplaye);
    // A fresh run of the same level: nothing down, the first ball comes up again.
    ASSERT_TRUE(engine_->runUntil([this] { return GameManager::instance && ready(); }, 10.0f));
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "LEVEL901");
    EXPECT_EQ(Global::count, 0);
    EXPECT_FALSE(gm().gameOverPanel->activeSelf());
    EXPECT_EQ(gm().currentBirdIndex, 0);
}

// ---- Aiming with the keys or the pad ----

class KeyAim : public LevelRun {
  protected:
    // Holds `key` down for `frames` frames.
    void hold(zv::Key key, int frames) {
        zv::InputFeed::keyDown(key);
        for (int i = 0; i < frames; ++i) engine_->runFrame(kFrame);
        zv::InputFeed::keyUp(key);
        engine_->runFrame(kFrame);
    }
    void press(zv::Key key) { hold(key, 1); }
    zv::Vec2 offset() {
        return sling().birdToThrow->transform().position().xy() - sling().slingShootMiddleVector.xy();
    }
    // The ball's launch velocity and where it is a second later.
    struct Flight {
        zv::Vec2 velocity, after;
    };
    Flight follow() {
        zv::Object& ball = *sling().birdToThrow;
        Flight f{ball.getComponent<zv::Rigidbody2D>()->velocity(), {}};
        engine_->runFor(1.0f);
        f.after = ball.transform().position().xy();
        return f;
    }
};

TEST_F(KeyAim, AKeyboardThrowFliesAsAMouseThrowWithTheSameOffset) {
    enter();
    ASSERT_TRUE(waitReady());
    zv::InputFeed::keyDown(zv::Key::Left);
    zv::InputFeed::keyDown(zv::Key::Down);
    for (int i = 0; i < 30; ++i) engine_->runFrame(kFrame);
    zv::InputFeed::keyUp(zv::Key::Down);
    for (int i = 0; i < 20; ++i) engine_->runFrame(kFrame);
    zv::InputFeed::keyUp(zv::Key::Left);
    engine_->runFrame(kFrame);
    ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
    const zv::Vec2 aimed = offset();
    EXPECT_LT(aimed.x, -0.5f);
    EXPECT_LT(aimed.length(), 1.5f + 1e-4f);
    // The release goes in with the frame, as the pointer's does.
    zv::InputFeed::keyDown(zv::Key::Return);
    engine_->runFrame(kFrame);
    ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
    EXPECT_EQ(Global::birdCount, 1);
    const Flight byKeys = follow();
    zv::InputFeed::keyUp(zv::Key::Return);

    enter();
    shoot(aimed);
    ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
    const Flight byMouse = follow();
    EXPECT_NEAR(byKeys.velocity.x, byMouse.velocity.x, 1e-3f);
    EXPECT_NEAR(byKeys.velocity.y, byMouse.velocity.y, 1e-3f);
    EXPECT_NEAR(byKeys.after.x, byMouse.after.x, 1e-2f);
    EXPECT_NEAR(byKeys.after.y, byMouse.after.y, 1e-2f);
}

TEST_F(KeyAim, ThePullStaysWithinItsRadiusAndShiftMakesFineSteps) {
    enter();
    ASSERT_TRUE(waitReady());
    hold(zv::Key::Up, 1);
    const zv::Vec2 start = offset();
    hold(zv::Key::Right, 20);
    const float coarse = offset().x - start.x;
    zv::InputFeed::keyDown(zv::Key::Shift);
    hold(zv::Key::Right, 20);
    zv::InputFeed::keyUp(zv::Key::Shift);
    const float fine = offset().x - start.x - coarse;
    EXPECT_GT(coarse, 0.3f);
    EXPECT_NEAR(fine, coarse * sling().keyAimFineFactor, coarse * 0.1f);
    hold(zv::Key::Left, 240);  // four seconds: far beyond the radius
    EXPECT_NEAR(offset().length(), SlingShot::kMaxPull, 1e-4f);
    EXPECT_LT(offset().x, -1.0f);
}

TEST_F(KeyAim, TheStickPullsByHowFarItIsPushedAndSouthThrows) {
    enter();
    ASSERT_TRUE(waitReady());
    zv::InputFeed::padAxis(zv::PadAxis::LeftX, -0.5f);
    engine_->runFrame(kFrame);
    ASSERT_EQ(sling().slingShootState, SlingshotState::UserPulling);
    const zv::Vec2 start = offset();
    for (int i = 0; i < 30; ++i) engine_->runFrame(kFrame);
    zv::InputFeed::padAxis(zv::PadAxis::LeftX, 0.0f);
    engine_->runFrame(kFrame);
    // Half a second at half deflection: a quarter of the full speed's second.
    EXPECT_NEAR(offset().x - start.x, -0.5f * sling().keyAimSpeed * 0.5f, 0.05f);
    zv::InputFeed::padButtonDown(zv::PadButton::South);
    engine_->runFrame(kFrame);
    zv::InputFeed::padButtonUp(zv::PadButton::South);
    EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
}

TEST_F(KeyAim, KeysGrabNothingWhilePausedAndReturnAloneThrowsNothing) {
    enter();
    ASSERT_TRUE(waitReady());
    press(zv::Key::Return);
    EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
    zv::Time::setTimeScale(0);
    hold(zv::Key::Left, 10);
    EXPECT_EQ(sling().slingShootState, SlingshotState::Idle);
    zv::Time::setTimeScale(1);
    hold(zv::Key::Left, 10);
    EXPECT_EQ(sling().slingShootState, SlingshotState::UserPulling);
    // Paused in the middle of a pull: Return belongs to the pause panel and throws nothing.
    zv::Time::setTimeScale(0);
    press(zv::Key::Return);
    EXPECT_EQ(sling().slingShootState, SlingshotState::UserPulling);
    zv::Time::setTimeScale(1);
    EXPECT_EQ(Global::birdCount, 0);
}

}  // namespace
}  // namespace zorvane

// The camera and the layers that follow it: whatever moves the camera, the sky stays where the
// player's view is.
#include <gtest/gtest.h>

#include <cmath>

#include "core/camera_follow.hpp"
#include "core/game_manager.hpp"
#include "core/parallax_scroll.hpp"
#include "core/zoom_in_out.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/tween/tween.hpp"

namespace zorvane {
namespace {

TEST(CameraLayers, TheSkyStaysWithTheViewWhileTheReturnAnimationRunsDuringFollowing) {
    zv::Engine engine;
    auto& cam = zv::Object::create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({1, 0.5f, -10});
    cam.addComponent<zv::Camera>();
    auto& follow = cam.addComponent<CameraFollow>();
    auto& sky = zv::Object::create("sky");
    sky.transform().setPosition({1, 0.5f, 0});
    sky.addComponent<ParallaxScroll>().parallaxFactor = 1;
    auto& ball = zv::Object::create("ball");
    ball.transform().setPosition({30, 0, 0});
    engine.runFrame(1.0f / 60);

    // The ball has flown far off; the camera follows it, then the return animation carries the
    // camera back while the ball still exists (following is still on).
    follow.birdToFollow = &ball;
    follow.isFollowing = true;
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(cam.transform().position().x, 12);
    // As in a level, the turn decision at the animation's end stops following.
    zv::Tween::move(cam, follow.startingPosition, 1.0f).setEase(zv::Ease::Linear).onComplete([&follow] {
        follow.isFollowing = false;
    });
    float worst = 0, lastCam = cam.transform().position().x;
    for (int i = 0; i < 70; ++i) {
        engine.runFrame(1.0f / 60);
        const float camX = cam.transform().position().x;
        // The sky may trail the view by one frame's movement, never more.
        const float slip = std::abs(sky.transform().position().x - camX) - std::abs(camX - lastCam);
        worst = std::max(worst, slip);
        lastCam = camX;
    }
    EXPECT_LT(worst, 1e-3f) << "the sky slid off the view during the return";
    EXPECT_NEAR(cam.transform().position().x, follow.startingPosition.x, 1e-4f);
}

// The level camera's zoom on the desktop: the wheel zooms out towards the player and in away from
// them, between the opening size and the widest zoom, and not while the game is paused or decided.
TEST(CameraZoom, TheWheelZoomsBetweenTheOpeningSizeAndTheWidestWhileTheLevelRuns) {
    zv::Engine engine;
    zv::InputFeed::clear();
    auto& cam = zv::Object::create("Main Camera");
    cam.addComponent<zv::Camera>().orthographicSize = 6;
    cam.addComponent<ZoomInOut>();
    GameManager::gameState = GameState::Playing;
    auto wheel = [&](float notches) {
        zv::InputFeed::wheel({0, notches});
        engine.runFrame(1.0f / 60);
        return cam.getComponent<zv::Camera>()->orthographicSize;
    };
    engine.runFrame(1.0f / 60);
    EXPECT_FLOAT_EQ(wheel(-2), 6 + 2 * ZoomInOut::kWheelNotch) << "towards the player: out";
    EXPECT_FLOAT_EQ(wheel(1), 6 + ZoomInOut::kWheelNotch) << "away: in";
    EXPECT_FLOAT_EQ(wheel(5), 6) << "never closer than the opening size";
    EXPECT_FLOAT_EQ(wheel(-50), ZoomInOut::kMaxSize) << "never wider than the widest";
    zv::Time::setTimeScale(0);
    EXPECT_FLOAT_EQ(wheel(3), ZoomInOut::kMaxSize) << "paused";
    zv::Time::setTimeScale(1);
    GameManager::gameState = GameState::Won;
    EXPECT_FLOAT_EQ(wheel(3), ZoomInOut::kMaxSize) << "the level is decided";
    GameManager::gameState = GameState::Start;
    zv::InputFeed::clear();
}

}  // namespace
}  // namespace zorvane

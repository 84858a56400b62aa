// Level 901 drawn headless as a player sees it: mid-pull (bands, pouch and trajectory preview)
// and just after the release (the trail). The pictures are written to the build folder
// (level901_pull.png, level901_flight.png) for a look; the checks sample pixels where the bands,
// the preview and the trail must be drawn and compare them with the same spots before the pull.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_manager.hpp"
#include "core/level_runner.hpp"
#include "core/sling_shot.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zorvane {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Rgb {
    int r, g, b;
};

int difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class LevelPictures : public ::testing::Test {
protected:
    void SetUp() override {
        zv::Assets::addSceneDir(std::string(ZORVANE_SOURCE_DIR) + "/tests/fixtures/scenes");
        zv::setLanguageOverride("en");
        zv::Prefs::openInMemory();
        resetLevelPlayState();
        engine_ = std::make_unique<zv::Engine>();
        zv::SceneManager::loadSceneNow("LEVEL901");
        runner_ = std::make_unique<zv::HeadlessRunner>(true, kWidth, kHeight);
    }
    void TearDown() override {
        runner_.reset();
        engine_.reset();
        resetLevelPlayState();
        zv::Prefs::close();
    }
    SlingShot& sling() { return *GameManager::instance->slingShot; }
    bool ready() {
        if (!GameManager::instance || GameManager::gameState != GameState::Playing) return false;
        SlingShot& s = sling();
        if (!s.isActiveAndEnabled() || !s.birdToThrow || s.slingShootState != SlingshotState::Idle) return false;
        auto* c = s.birdToThrow->getComponent<zv::CircleCollider2D>();
        return c && c->isActiveAndEnabled();
    }
    bool waitReady() {
        for (int i = 0; i < 60 * 20 && !ready(); ++i) runner_->runFrames(1);
        return ready();
    }
    zv::Vec2 screen(zv::Vec2 world) {
        zv::Vec3 s = zv::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // The colour at a world point of the last picture, or of a kept copy (screen y runs up,
    // picture rows down).
    Rgb colourAt(zv::Vec2 world, const std::vector<std::uint8_t>* picture = nullptr) {
        zv::Vec2 sp = screen(world);
        int x = static_cast<int>(std::lround(sp.x));
        int y = kHeight - 1 - static_cast<int>(std::lround(sp.y));
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "off the picture: " << world.x << ", " << world.y;
        x = std::clamp(x, 0, kWidth - 1);
        y = std::clamp(y, 0, kHeight - 1);
        if (picture) {
            const std::uint8_t* p = picture->data() + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            return {p[0], p[1], p[2]};
        }
        std::uint32_t p = runner_->target()->pixel(x, y);
        return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
    }
    // How many of the spots look visibly different in the last picture than in `before`.
    int changed(const std::vector<zv::Vec2>& spots, const std::vector<std::uint8_t>& before) {
        int n = 0;
        for (zv::Vec2 p : spots) n += difference(colourAt(p, &before), colourAt(p)) > 60 ? 1 : 0;
        return n;
    }
    void save(const char* name) {
        std::string error;
        EXPECT_TRUE(runner_->savePng(std::string(ZORVANE_BINARY_DIR) + "/" + name, &error)) << error;
    }

    std::unique_ptr<zv::Engine> engine_;
    std::unique_ptr<zv::HeadlessRunner> runner_;
};

TEST_F(LevelPictures, PullShowsBandsAndPreviewAndTheFlightLeavesATrail) {
    ASSERT_TRUE(waitReady());
    SlingShot& s = sling();
    zv::Vec2 ball = s.birdToThrow->transform().position().xy();
    zv::Vec2 pulled = s.slingShootMiddleVector.xy() + zv::Vec2{-1.4f, -0.5f};

    // Spots along the preview, past the ball and the fork.
    std::vector<zv::Vec2> preview;
    std::vector<zv::Vec2> full = s.trajectoryPoints(pulled, distance(pulled, s.slingShootMiddleVector.xy()));
    for (size_t k = 6; k < full.size(); k += 2) preview.push_back(full[k]);
    runner_->runFrames(1);
    const std::vector<std::uint8_t> beforePull = runner_->target()->pixels();

    zv::InputFeed::pointerDown(screen(ball));
    runner_->runFrames(1);
    zv::InputFeed::pointerMove(screen(pulled));
    runner_->runFrames(2);
    ASSERT_EQ(s.slingShootState, SlingshotState::UserPulling);
    save("level901_pull.png");
    // Spots along both bands, from the fork tips (tilted with the body) to the pouch's end.
    std::vector<zv::Vec2> bands;
    zv::Vec2 held = s.birdToThrow->transform().position().xy();
    zv::Vec2 end = held + (held - s.leftOrgin2->transform().position().xy()).normalized() * 0.25f;
    for (const auto* tip : {&s.leftSlingShootOrigin, &s.rightSlingShootOrigin})
        for (float f : {0.35f, 0.5f, 0.65f}) bands.push_back(lerp((*tip)->transform().position().xy(), end, f));
    EXPECT_GE(changed(preview, beforePull), static_cast<int>(preview.size()) * 3 / 4)
        << "the trajectory preview is not drawn where the ball will fly";
    EXPECT_EQ(changed(bands, beforePull), static_cast<int>(bands.size()))
        << "a band is missing between a fork tip and the pulled ball";

    // Release, then look behind the ball a few frames on: its trail must be there.
    zv::InputFeed::pointerUp(screen(pulled));
    runner_->runFrames(1);
    ASSERT_EQ(s.slingShootState, SlingshotState::BirdFlying);
    zv::Object& flying = *s.birdToThrow;
    std::vector<zv::Vec2> path;
    for (int i = 0; i < 14; ++i) {
        runner_->runFrames(1);
        path.push_back(flying.transform().position().xy());
    }
    save("level901_flight.png");
    ASSERT_FLOAT_EQ(zv::Camera::main()->transform().position().x, 0.0f);  // same view as before the pull
    // Where the ball was 4 to 9 frames ago: the ball itself has moved on, the trail lingers.
    std::vector<zv::Vec2> behind(path.begin() + 4, path.begin() + 10);
    for (zv::Vec2 p : behind) ASSERT_GT(distance(p, path.back()), 0.4f);
    EXPECT_GE(changed(behind, beforePull), static_cast<int>(behind.size()) - 1) << "no trail behind the ball";
}

// Winning shows the level-cleared panel over the dimmed level, with its three stars in place.
TEST_F(LevelPictures, WinShowsTheClearedPanelWithItsStars) {
    ASSERT_TRUE(waitReady());
    SlingShot& s = sling();
    zv::Vec2 ball = s.birdToThrow->transform().position().xy();
    zv::Vec2 release = s.slingShootMiddleVector.xy() + zv::Vec2{-1.45f, -0.4f};
    zv::InputFeed::pointerDown(screen(ball));
    runner_->runFrames(1);
    for (int i = 1; i <= 10; ++i) {
        zv::InputFeed::pointerMove(screen(lerp(ball, release, static_cast<float>(i) / 10.0f)));
        runner_->runFrames(1);
    }
    zv::InputFeed::pointerUp(screen(release));
    GameManager& gm = *GameManager::instance;
    for (int i = 0; i < 60 * 10 && !gm.gameOverPanel->activeSelf(); ++i) runner_->runFrames(1);
    ASSERT_TRUE(gm.gameOverPanel->activeSelf());
    runner_->runSeconds(3.5f);  // the stars have landed
    save("level901_won.png");
    for (auto& star : gm.stars) {
        ASSERT_TRUE(star->activeSelf());
        auto* rect = star->getComponent<zv::RectTransform>();
        std::array<zv::Vec2, 4> c = rect->screenCorners();
        zv::Vec2 middle = (c[0] + c[2]) * 0.5f;
        ASSERT_TRUE(middle.x > 0 && middle.x < kWidth && middle.y > 0 && middle.y < kHeight) << star->name();
        std::uint32_t p = runner_->target()->pixel(static_cast<int>(middle.x), kHeight - 1 - static_cast<int>(middle.y));
        // A gold star: much more red than blue.
        EXPECT_GT(static_cast<int>(p >> 24) - static_cast<int>((p >> 8) & 0xff), 80) << star->name();
    }
}

}  // namespace
}  // namespace zorvane

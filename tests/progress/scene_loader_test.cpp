// The loading overlay from the shipped template: the scene shows at once, the overlay comes on
// 0.2 s after the request and goes at 1.5 s; loads that cannot happen leave the scene and hide it.
#include "progress/scene_loader.hpp"

#include <gtest/gtest.h>

#include "flow_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zorvane {
namespace {

class SceneLoaderTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        writeScene("LEVEL5", {{{"name", "Level5Root"}}});
        enter("Splash", {{{"name", "SplashRoot"}}, {{"template", "scene_loader"}}});
        frame();
        // A fatal failure here keeps the test body from running, so the tests may follow Instance
        // without a check of their own.
        ASSERT_TRUE(SceneLoader::Instance);
    }
    bool overlay() { return SceneLoader::Instance->isOverlayShown(); }
    // Runs until `seconds` after the request (made at time `since`).
    void runUntil(float since, float seconds) {
        // Measured from the request, not from the last wait, so that frames overshooting one wait
        // do not push the later checks off their times.
        engine.runUntil([&] { return zv::Time::time() >= since + seconds; }, seconds + 1);
    }
};

TEST_F(SceneLoaderTest, SceneShowsAtOnceOverlayFrom0_2To1_5Seconds) {
    const float t0 = zv::Time::time();
    SceneLoader::LoadAScene("LEVEL5");
    frame();
    EXPECT_EQ(scene(), "LEVEL5");
    EXPECT_NE(zv::findObject("Level5Root"), nullptr);
    EXPECT_FALSE(overlay());
    // Both edges are checked from either side: 0.15 and 0.3 around 0.2 s, then 1.4 and 1.6 around
    // 1.5 s.
    runUntil(t0, 0.15f);
    EXPECT_FALSE(overlay());
    runUntil(t0, 0.3f);
    EXPECT_TRUE(overlay());
    runUntil(t0, 1.4f);
    EXPECT_TRUE(overlay());
    runUntil(t0, 1.6f);
    EXPECT_FALSE(overlay());
    // The loader outlived the load, and its ball stands upright again for the next one.
    ASSERT_TRUE(SceneLoader::Instance);
    EXPECT_EQ(SceneLoader::Instance->loaderImage->transform().localRotation(), 0.0f);
}

TEST_F(SceneLoaderTest, ALoadAskedForWhileTheGameStandsStillStillHidesTheOverlay) {
    // With game time stopped the overlay still has to come and go: 0.5 s falls inside its span,
    // and the further 1.2 s makes 1.7, past the end.
    zv::Time::setTimeScale(0);
    SceneLoader::LoadAScene("LEVEL5");
    runFor(0.5f);
    EXPECT_EQ(scene(), "LEVEL5");
    EXPECT_TRUE(overlay());
    runFor(1.2f);
    EXPECT_FALSE(overlay());
}

TEST_F(SceneLoaderTest, AMissingSceneNeitherLoadsNorShowsTheOverlay) {
    SceneLoader::LoadAScene("LEVEL404");
    runFor(0.5f);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_NE(zv::findObject("SplashRoot"), nullptr);
    EXPECT_FALSE(overlay());
}

TEST_F(SceneLoaderTest, ASceneThatCannotBeBuiltHidesTheOverlayAgain) {
    // Unlike LEVEL404 this scene exists, and fails on an unknown component type while it is built.
    // The second look, at 2 s, catches an overlay that comes on late.
    writeScene("LEVEL6", {{{"name", "Broken"}, {"components", {{{"type", "NoSuchComponent"}}}}}});
    SceneLoader::LoadAScene("LEVEL6");
    runFor(0.5f);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_FALSE(overlay());
    runFor(1.5f);
    EXPECT_FALSE(overlay());
}

TEST_F(SceneLoaderTest, ALaterLoaderRemovesItselfAndTheFirstStays) {
    SceneLoader* first = SceneLoader::Instance.get();
    writeScene("Menu", {{{"template", "scene_loader"}}});
    SceneLoader::LoadAScene("Menu");
    frame();
    // The first frame brings in Menu; the second gives its extra loader time to go before the
    // loaders are counted.
    frame();
    EXPECT_EQ(SceneLoader::Instance.get(), first);
    EXPECT_EQ(zv::findObjectsOfType<SceneLoader>().size(), 1u);
}

TEST_F(SceneLoaderTest, WithoutALoaderTheSceneStillLoads) {
    zv::Object::destroy(&SceneLoader::Instance->object());
    frame();
    ASSERT_FALSE(SceneLoader::Instance);
    // LoadAScene is static and has to load the scene even with no Instance to show an overlay.
    SceneLoader::LoadAScene("LEVEL5");
    frame();
    EXPECT_EQ(scene(), "LEVEL5");
}

TEST(SceneLoaderAim, ALoaderCreatedInALevelAimsAtTheBallsWaitingPlace) {
    struct Case {
        int level;
        bool waitPlace;
        zv::Vec2 anchor;
    };
    // The template's own aim is (0.16, 0.31); the camera sees x -8.9 … 8.9, y -5 … 5.
    const Case cases[] = {{3, true, {0.25f, 0.4f}}, {0, true, {0.16f, 0.31f}}, {3, false, {0.16f, 0.31f}}};
    for (const Case& c : cases) {
        zv::Engine engine;
        // A loader that finds Instance taken removes itself, so the static handle is emptied
        // before each case.
        SceneLoader::Instance.reset();
        Global::currentLevel = c.level;
        zv::Json objects = {
            {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}}};
        // Half way from the centre to the left edge: x = -4.44 in a view from -8.89 to 8.89 is
        // 0.25 of the width, and y = -1 in -5 to 5 is 0.4 of the height.
        if (c.waitPlace)
            objects.push_back({{"name", "Bird Wait Position (1)"}, {"position", {-16.0 / 9 * 5 / 2, -1}}});
        objects.push_back({{"template", "scene_loader"}});
        // The scene is named LEVEL3 in each case, so the case with level 0 shows that
        // Global::currentLevel decides, not the scene's name.
        zv::SceneManager::loadSceneFromJson("LEVEL3", flowtest::sceneOf(objects));
        ASSERT_TRUE(SceneLoader::Instance);
        const zv::Vec2 a = SceneLoader::Instance->rectTransform->anchorMin;
        EXPECT_NEAR(a.x, c.anchor.x, 1e-3) << c.level << c.waitPlace;
        EXPECT_NEAR(a.y, c.anchor.y, 1e-3) << c.level << c.waitPlace;
        EXPECT_EQ(SceneLoader::Instance->rectTransform->anchorMax, a);
    }
    // The level is static state and would otherwise carry over into later tests.
    Global::reset();
}

}  // namespace
}  // namespace zorvane

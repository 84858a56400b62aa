// The orbit camera of tests/fixtures/scenes/orbit_camera.json: a drag on the touch pad turns the
// camera about its target in 5-degree steps while the pad's vertical value changes, the other way
// for a downward drag, and never while the pad is still.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/ad_camera.hpp"
#include "core/simple_touch_pad.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"

namespace {

class OrbitCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::Assets::addSceneDir(std::string(ZORVANE_SOURCE_DIR) + "/tests/fixtures/scenes");
        zv::InputFeed::clear();
        zv::SceneManager::loadSceneNow("orbit_camera");
        frame();
        camera = &zv::findObject("Main Camera")->transform();
        target = &zv::findObject("target")->transform();
        pad = zv::findObjectOfType<zorvane::SimpleTouchPad>();
        ASSERT_TRUE(pad);
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Presses in the middle of the screen and drags by `dy` pixels over a few frames, then releases.
    void drag(float dy) {
        zv::InputFeed::pointerDown({960, 540});
        frame();
        for (int i = 1; i <= 5; ++i) {
            zv::InputFeed::pointerMove({960, 540 + dy * static_cast<float>(i) / 5});
            frame();
        }
        frames(10);
        zv::InputFeed::pointerUp({960, 540 + dy});
        frame();
    }
    // Lets the pad fade back to still.
    void settle() { frames(120); }
    float distance() const {
        const zv::Vec3 d = camera->position() - target->position();
        return std::hypot(d.x, d.y);
    }

    zv::Engine engine;
    zv::Transform* camera = nullptr;
    zv::Transform* target = nullptr;
    zorvane::SimpleTouchPad* pad = nullptr;
};

TEST_F(OrbitCameraTest, ADragTurnsTheCameraAboutItsTargetInFiveDegreeSteps) {
    const float r0 = distance();
    const zv::Vec2 seen = camera->inverseTransformPoint({target->position().x, target->position().y});
    frames(30);
    EXPECT_EQ(camera->rotation(), 0.0f) << "a still pad turns nothing";

    drag(300);  // upwards
    settle();
    const float up = camera->rotation();
    EXPECT_GT(up, 0.0f);
    EXPECT_NEAR(std::fmod(up, 5.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(distance(), r0, 1e-3f);
    // The camera turns with its orbit: the target keeps its place in the view.
    const zv::Vec2 now = camera->inverseTransformPoint({target->position().x, target->position().y});
    EXPECT_NEAR(now.x, seen.x, 1e-3f);
    EXPECT_NEAR(now.y, seen.y, 1e-3f);

    EXPECT_EQ(pad->GetDirection().y, 0.0f) << "released, the pad fades back to still";
    frames(60);
    EXPECT_EQ(camera->rotation(), up);

    drag(-300);  // downwards
    settle();
    EXPECT_LT(camera->rotation(), up);
    EXPECT_NEAR(distance(), r0, 1e-3f);
}

}  // namespace

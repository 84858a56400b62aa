// Every shipped level covers its whole 16:9 view in every view the camera can take: at the start
// view, at both ends of the follow range (the farthest a flight takes it) and at both zoom limits.
// The camera's clear colour is set to magenta, so a gap in the sky, under the ground or between the
// layers shows as magenta pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/camera_follow.hpp"
#include "core/reset.hpp"
#include "core/zoom_in_out.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/store/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// Every level scene shipped now, whichever worlds have landed.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> out;
    const std::regex name("LEVEL[0-9]+");
    for (const auto& e : fs::directory_iterator(fs::path(ZORVANE_SOURCE_DIR) / "assets" / "scenes"))
        if (std::regex_match(e.path().stem().string(), name)) out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Magenta, also where a dimmer lies over it: no art of the game has a hue like it.
bool isClearColour(std::uint32_t rgba) {
    const int r = static_cast<int>(rgba >> 24), g = static_cast<int>((rgba >> 16) & 0xff),
              b = static_cast<int>((rgba >> 8) & 0xff);
    return r > 60 && g < 16 && std::abs(r - b) < 16;
}

class Coverage : public ::testing::TestWithParam<std::string> {};

TEST_P(Coverage, NoViewOfTheCameraShowsTheClearColour) {
    zv::Engine engine;
    zv::Prefs::openInMemory();
    zv::AudioListener::openOutput(zv::AudioOutput::Silent);
    zv::Log::setQuiet(true);
    {
        zv::HeadlessRunner runner(true, 640, 360);
        zv::SceneManager::loadSceneNow(GetParam());
        runner.runSeconds(1.5f);  // the hand-over has brought the camera to the start view

        zv::Camera* camera = zv::Camera::main();
        ASSERT_NE(camera, nullptr);
        auto* follow = camera->object().getComponent<zorvane::CameraFollow>();
        ASSERT_NE(follow, nullptr) << "every level's camera carries CameraFollow";
        camera->backgroundColor = {1, 0, 1, 1};
        const zv::Vec3 start = follow->startingPosition;
        const float closest = camera->orthographicSize;
        float widest = closest;
        if (camera->object().getComponent<zorvane::ZoomInOut>()) widest = zorvane::ZoomInOut::kMaxSize;
        if (camera->object().getComponent<zorvane::Reset>())
            widest = std::max(widest, zorvane::Reset::kMaxSize);

        struct View {
            const char* what;
            float x, size;
        };
        const View views[] = {
            {"start view", start.x, closest},
            {"start view at the widest zoom", start.x, widest},
            {"the far end of a flight", follow->maxCameraX, closest},
            {"the far end of a flight at the widest zoom", follow->maxCameraX, widest},
            {"the near end of the follow range", follow->minCameraX, closest},
            {"the near end of the follow range at the widest zoom", follow->minCameraX, widest},
        };
        zv::SurfaceTarget* target = runner.target();
        for (const View& v : views) {
            follow->isFollowing = false;
            camera->transform().setPosition({v.x, start.y, start.z});
            camera->orthographicSize = v.size;
            runner.runFrames(2);  // the layers follow the camera, the waiting balls the zoom
            int gaps = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < target->height(); ++y)
                for (int x = 0; x < target->width(); ++x)
                    if (isClearColour(target->pixel(x, y)) && gaps++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(gaps, 0) << GetParam() << ", " << v.what << " (camera x " << v.x << ", size " << v.size
                               << "): " << gaps << " pixels of the clear colour, the first at (" << firstX
                               << ", " << firstY << ") of 640 x 360";
        }
    }
    zv::Log::setQuiet(false);
    zv::AudioListener::closeOutput();
    zv::Prefs::close();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Coverage, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace

// The titles written on the ribbon art, on every shipped screen and panel that has one: each title's
// box keeps clear of the ribbon's dark ends, so the longest translations (fitted to their box) stand
// on the red band with room on both sides.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/level_runner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace {

class RibbonTitles : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::Log::setQuiet(true);
        zorvane::resetLevelPlayState();
        engine_ = std::make_unique<zv::Engine>();
    }
    void TearDown() override {
        engine_.reset();
        zorvane::resetLevelPlayState();
        zv::Log::setQuiet(false);
        zv::Prefs::close();
    }
    std::unique_ptr<zv::Engine> engine_;
};

TEST_P(RibbonTitles, EveryTitleKeepsClearOfTheRibbonsEnds) {
    const std::string what = GetParam();
    if (what.rfind("prefab:", 0) == 0)
        zv::Prefab::load(what.substr(7)).instantiate();
    else
        zv::SceneManager::loadSceneNow(what);

    // The band of the ribbon art starts 70 in from either end (drawn at one unit a pixel); a title
    // keeps another 30 clear of it.
    constexpr float kEnd = 70 + 30;
    int titles = 0;
    for (zv::Object* o : zv::Engine::current().allObjects()) {
        auto* image = o->getComponent<zv::Image>();
        if (!image || image->sprite.name().rfind("ribbon", 0) != 0) continue;
        const auto ribbon = o->getComponent<zv::RectTransform>()->canvasCorners();
        for (zv::Transform* child : o->transform().children()) {
            auto* rect = child->object().getComponent<zv::RectTransform>();
            if (!child->object().getComponent<zv::Text>() || !rect) continue;
            if (std::abs(rect->anchoredPosition().x) > 0.5f)
                continue;  // a counter beside an icon, not a title
            ++titles;
            const auto box = rect->canvasCorners();
            EXPECT_GE(box[0].x, ribbon[0].x + kEnd - 0.5f) << o->name() << "/" << child->object().name();
            EXPECT_LE(box[2].x, ribbon[2].x - kEnd + 0.5f) << o->name() << "/" << child->object().name();
        }
    }
    EXPECT_GT(titles, 0) << "no title on a ribbon in " << what;
}

INSTANTIATE_TEST_SUITE_P(Screens, RibbonTitles,
                         ::testing::Values("MainMenu", "LEVEL2", "prefab:settings_panel",
                                           "prefab:share_panel", "prefab:shop_canvas", "prefab:house_ads"),
                         [](const auto& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (c == ':') c = '_';
                             return name;
                         });

}  // namespace

// The targets' test scenes run headless: tests/fixtures/scenes/targets_shatter.json (bottles and a
// can that land and shatter, no slingshot to clear the fragments) and LEVEL902.json (a whole level).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_drawable.hpp"
#include "targets_fixture.hpp"

namespace {

using targets_test::TargetsTest;

// Loads a scene file, lets physics run and looks objects up by name, so landing, breaking and
// counting are checked together and not through direct calls to the bottle.
class SceneTest : public TargetsTest {
  protected:
    void load(const char* scene) {
        zv::Assets::addSceneDir(std::string(ZORVANE_SOURCE_DIR) + "/tests/fixtures/scenes");
        zv::SceneManager::loadSceneNow(scene);
    }
    // Returns only objects that are active together with their parents, so hidden ones of the same
    // name do not count. The pointers are plain ones and hold only while the objects live.
    static std::vector<zv::Object*> named(const std::string& name) {
        std::vector<zv::Object*> out;
        for (zv::Object* o : zv::Engine::current().allObjects())
            if (o->name() == name && o->activeInHierarchy()) out.push_back(o);
        return out;
    }
};

TEST_F(SceneTest, LandedBottlesFlyApartInTexturedFragments) {
    // The scene's bottles stay far below ten, so no win interferes with the shattering.
    zorvane::Global::target = 10;
    load("targets_shatter");
    ASSERT_TRUE(engine.runUntil([] { return zorvane::Global::count == 1; }, 2.0f))
        << "the bottle lands first";
    // This run and the later 0.1 s lie on either side of the half second between landing and
    // breaking.
    run(0.45f);
    ASSERT_NE(zv::findObject("bottle"), nullptr) << "still whole just after landing";
    // The position is copied now because the bottle no longer exists when the spread is measured.
    const zv::Vec3 centre = zv::findObject("bottle")->transform().position();
    run(0.1f);
    EXPECT_EQ(zv::findObject("bottle"), nullptr);
    const auto fragments = named("bottle piece");
    ASSERT_GE(fragments.size(), 5u);
    auto spread = [&] {  // mean sideways distance from where the bottle stood
        float sum = 0;
        for (zv::Object* f : fragments) sum += std::abs(f->transform().position().x - centre.x);
        return sum / static_cast<float>(fragments.size());
    };
    // The spread is taken once the pieces exist and again 0.3 s later. It must grow by more than
    // 0.05, so pieces that merely fall straight down would fail.
    const float atBreak = spread();
    for (zv::Object* f : fragments) EXPECT_TRUE(f->getComponent<zv::MeshDrawable>()->texture.valid());
    run(0.3f);
    EXPECT_GT(spread(), atBreak + 0.05f) << "they fly apart";
    EXPECT_EQ(zorvane::Global::count, 2) << "fragments are not bottles";
}

TEST_F(SceneTest, InTheLevelALandedBottleCountsOnceAndTheShelfCarriesItsBottle) {
    // The level number is set by hand, since loading the scene directly skips whatever choice of
    // level would come first.
    zorvane::Global::currentLevel = 902;
    load("LEVEL902");
    const float shelfStart = zv::findObject("bottle (4)")->transform().position().x;
    run(1.3f);
    EXPECT_EQ(zv::findObject("bottle (1)"), nullptr) << "broken half a second after it landed";
    EXPECT_EQ(zorvane::Global::count, 1);
    EXPECT_EQ(zorvane::Global::brokenBotList.size(), 1u);
    ASSERT_NE(zv::findObject("bottle (3)"), nullptr) << "the can stands on the plank";
    EXPECT_GT(zv::findObject("bottle (3)")->transform().position().y, -2.0f);
    run(1.0f);
    // The bottle is never pushed by the test, so a sideways shift of over half a unit has to come
    // from the shelf beneath it.
    EXPECT_GT(zv::findObject("bottle (4)")->transform().position().x, shelfStart + 0.5f);
}

}  // namespace

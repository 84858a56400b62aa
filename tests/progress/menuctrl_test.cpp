// The result panel's buttons: the next-level rule, the shop cadence and the scene each button
// leads to.
#include "progress/menuctrl.hpp"

#include <gtest/gtest.h>

#include "flow_fixture.hpp"

namespace zorvane {
namespace {

TEST(NextLevelRule, WorldJumpsAndPlainSteps) {
    struct Case {
        int level;
        const char* next;
    };
    const Case cases[] = {
        {12, "LEVEL113"},
        {24, "LEVEL213"},
        {150, "LEVEL13"},
        {224, "LEVEL25"},
        {5, "LEVEL6"},
        {113, "LEVEL114"},
        {213, "LEVEL214"},
        {35, "LEVEL36"},
        // The last snow level ends the game's play order: back to the selection.
        {36, "LEVEL_SELECT_new"},
    };
    for (const Case& c : cases) EXPECT_EQ(menuctrl::getNextLevelScene(c.level), c.next) << c.level;
}

class MenuctrlTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        for (const char* s : {"LEVEL5", "LEVEL6", "LEVEL113", "LEVEL_SELECT_new"}) writeScene(s);
        enter("LEVEL5", {{{"name", "Result"}, {"components", {{{"type", "menuctrl"}}}}}});
        Global::currentLevel = 5;
    }
    menuctrl& ctrl() { return *zv::findObject("Result")->getComponent<menuctrl>(); }
};

TEST_F(MenuctrlTest, FirstPressAndEveryFifthOpenTheShopTheOthersMoveOn) {
    const auto original = zv::Assets::root();
    zv::Assets::setRoot(flowtest::scratchDir());
    menuctrl::shopTemplate = "flow_test_no_shop";
    // Without a shop to show, the shop's turn moves on: the player is never stuck on the panel.
    ctrl().NextLevel(0);
    frame();
    EXPECT_EQ(scene(), "LEVEL6");
    EXPECT_EQ(menuctrl::showShop, 1);

    // A shop of the test's own name: templates are cached by name for the whole process.
    menuctrl::shopTemplate = "flow_test_shop";
    std::ofstream(flowtest::scratchDir() / "prefabs" / "flow_test_shop.json")
        << R"({"version": 1, "object": {"name": "shop_canvas"}})";
    menuctrl::showShop = 0;
    std::vector<bool> shopOpened;
    for (int press = 1; press <= 7; ++press) {
        enter("LEVEL5", {{{"name", "Result"}, {"components", {{{"type", "menuctrl"}}}}}});
        Global::noOfTries = 3;
        ctrl().NextLevel(0);
        frame();
        const bool shop = zv::findObject("shop_canvas") != nullptr;
        shopOpened.push_back(shop);
        EXPECT_EQ(scene(), shop ? "LEVEL5" : "LEVEL6") << "press " << press;
        EXPECT_EQ(Global::noOfTries, shop ? 3 : 0) << "press " << press;
    }
    zv::Assets::setRoot(original);
    menuctrl::shopTemplate = "shop_canvas";
    EXPECT_EQ(shopOpened, (std::vector<bool>{true, false, false, false, false, true, false}));
    EXPECT_EQ(menuctrl::showShop, 7);
}

TEST_F(MenuctrlTest, NextFromTheLastForestLevelOfTheFirstPartEntersTheSecond) {
    menuctrl::showShop = 1;
    Global::currentLevel = 12;
    Global::isSkipActive = true;
    ctrl().NextLevel(0);
    frame();
    EXPECT_EQ(scene(), "LEVEL113");
    EXPECT_FALSE(Global::isSkipActive);
}

// Past a world's last level the player is in the next world: its level selection and its
// reports follow; inside a world the world stays.
TEST_F(MenuctrlTest, NextPastAWorldsEndEntersTheNextWorld) {
    struct Case {
        int from;
        const char* scene;
        const char* world;
    };
    for (const char* s : {"LEVEL13", "LEVEL25"}) writeScene(s);
    for (const Case& c : {Case{150, "LEVEL13", "D"}, Case{224, "LEVEL25", "S"}, Case{12, "LEVEL113", "N"}}) {
        enter("LEVEL5", {{{"name", "Result"}, {"components", {{{"type", "menuctrl"}}}}}});
        menuctrl::showShop = 1;
        Global::world = "N";
        Global::currentLevel = c.from;
        ctrl().NextLevel(0);
        frame();
        EXPECT_EQ(scene(), c.scene) << c.from;
        EXPECT_EQ(Global::world, c.world) << c.from;
    }
}

TEST_F(MenuctrlTest, NextBeforeAMissingLevelLeadsToTheLevelSelection) {
    menuctrl::showShop = 1;
    Global::currentLevel = 400;  // no LEVEL401, here or among the shipped scenes
    ctrl().NextLevel(0);
    frame();
    EXPECT_EQ(scene(), "LEVEL_SELECT_new");
}

TEST_F(MenuctrlTest, ReplayCountsATryAndReloadsTheLevel) {
    Global::noOfTries = 1;
    ctrl().Load(99);  // the button's number is ignored: the level is the current one
    frame();
    EXPECT_EQ(scene(), "LEVEL5");
    EXPECT_EQ(Global::noOfTries, 2);
    EXPECT_TRUE(Global::tutorialDisplaye);
}

TEST_F(MenuctrlTest, GoBackStartsTheTriesAfreshAndClicks) {
    makeAudioManager();
    zv::Prefs::setInt("SOUND", 1);
    Global::noOfTries = 4;
    Global::isSkipActive = true;
    ctrl().GoBack();
    EXPECT_TRUE(clickPlaying());
    frame();
    EXPECT_EQ(scene(), "LEVEL_SELECT_new");
    EXPECT_EQ(Global::noOfTries, 0);
    EXPECT_FALSE(Global::isSkipActive);
}

}  // namespace
}  // namespace zorvane

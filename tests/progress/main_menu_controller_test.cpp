// The main menu as shipped: its start routine, world picks against the thresholds, the rate prompt
// rule, the exit request and the sound switch.

#include "progress/main_menu_controller.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/global.hpp"
#include "flow_fixture.hpp"
#include "platform/engine/input.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"
#include "text/localized_texts.hpp"

namespace {

using zorvane::Global;
using zorvane::MainMenuController;
using zv::Prefs;

// Runs the shipped menu against a store and flags that each test sets before calling open(),
// because the start of the menu reads them.
class MainMenuControllerTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // This flag is static and outlives the scene. A request left by an earlier test would open
        // the exit panel in the first frame.
        MainMenuController::isExitClicked = false;
    }
    MainMenuController& open() {
        for (const char* s : {"MainMenu", "LEVEL_SELECT_new"})  // the shipped scenes, not stand-ins
            std::filesystem::remove(flowtest::scratchDir() / "scenes" / (std::string(s) + ".json"));
        zv::SceneManager::loadSceneNow("MainMenu");
        // A single frame starts the menu. Coming from the splash, its start routine is still
        // waiting after that, so tests that need the sound value or the labels run for another
        // second.
        frame();
        auto* m = zv::findObjectOfType<MainMenuController>();
        if (!m) throw std::runtime_error("the shipped main menu has no MainMenuController");
        return *m;
    }
    // Stores `stars` spread as 3s over the levels of world `code`.
    static void giveStars(const char* code, int stars) {
        // Fills levels in order: 80 stars become 26 levels with 3 and one with 2. Stars beyond
        // what the world can hold are dropped.
        for (int level : zorvane::getWorldLevels(code)) {
            const int s = std::min(3, stars);
            // Stops before writing a 0, since a stored 0 marks a skipped level and opens the next
            // one.
            if (s <= 0) break;
            Prefs::setInt(zorvane::getLevelKey(level), s);
            stars -= s;
        }
    }
    // An empty handle reads as hidden. Only the object's own switch counts, not those of its
    // parents.
    static bool shown(const zv::Handle<zv::Object>& o) { return o && o->activeSelf(); }
    // Two frames are needed: the first reads the key, and the second serves an exit request raised
    // by it, with the key already up.
    void pressBack() {
        zv::InputFeed::keyDown(zv::Key::Escape);
        frame();
        zv::InputFeed::keyUp(zv::Key::Escape);
        frame();
    }
};

TEST_F(MainMenuControllerTest, FromTheSplashTheLabelsAndSoundFollowAfterASecond) {
    MainMenuController& m = open();
    // No stored value yet shows that the start routine has not reached the sound setting.
    EXPECT_FALSE(Prefs::hasKey("SOUND"));
    EXPECT_TRUE(shown(m.UIComponents));
    EXPECT_FALSE(shown(m.WorldPanel));
    // Slightly more than the one second that the routine waits.
    runFor(1.05f);
    EXPECT_EQ(Prefs::getInt("SOUND"), 1) << "a new installation has sound on";
    EXPECT_TRUE(shown(m.sound));
    EXPECT_FALSE(shown(m.mute));
    EXPECT_EQ(m.nStarCount->text, "0");
    // Compared with the text functions instead of fixed strings, so the check does not depend on
    // the language in use.
    EXPECT_EQ(m.natureWorldTopText->text, zorvane::getNatureWorldTopText());
    EXPECT_EQ(m.snowLockTxt->text, zorvane::getSnowLockedDescriptionText());
    EXPECT_TRUE(shown(m.desertLock));
    EXPECT_FALSE(shown(m.desertStars));
}

TEST_F(MainMenuControllerTest, BackFromTheLevelSelectionOpensOnTheWorldPanelAtOnce) {
    // Must be set before open(), which takes it back to false. With it set there is no wait, and
    // all the checks below hold after the first frame.
    Global::fromLevelSelection = true;
    Prefs::setInt("SOUND", 0);
    giveStars("N", 80);
    MainMenuController& m = open();
    EXPECT_FALSE(Global::fromLevelSelection);
    EXPECT_FALSE(shown(m.UIComponents));
    EXPECT_TRUE(shown(m.WorldPanel));
    EXPECT_TRUE(shown(m.mute));
    EXPECT_EQ(m.nStarCount->text, "80");
    EXPECT_TRUE(shown(m.desertStars));
    EXPECT_FALSE(shown(m.desertLock));
    EXPECT_TRUE(shown(m.snowLock));
}

TEST_F(MainMenuControllerTest, WorldPicksAgainstTheThresholds) {
    // The desert needs 80 forest stars and the snow 40 desert stars. Each limit is tried at its
    // last closed and first open value, and a full forest does not help with the snow.
    const struct {
        const char* what;
        int forest, desert;
        const char* world;
        bool loads;
        bool desertPopup, snowPopup;
    } cases[] = {
        {"the forest is always open", 0, 0, "N", true, false, false},
        {"79 forest stars keep the desert locked", 79, 0, "D", false, true, false},
        {"80 forest stars open the desert", 80, 0, "D", true, false, false},
        {"39 desert stars keep the snow locked", 150, 39, "S", false, false, true},
        {"40 desert stars open the snow, whatever the forest", 0, 40, "S", true, false, false},
        {"an unknown code does nothing more", 150, 72, "X", false, false, false},
    };
    for (const auto& c : cases) {
        // giveStars() only writes. Without a new store the 150 forest stars of the fourth case
        // would still count in the fifth, which is meant to have none.
        Prefs::close();
        Prefs::openInMemory();
        giveStars("N", c.forest);
        giveStars("D", c.desert);
        Global::world =
            std::string("N");  // not the literal: GCC 12 -O3 reads its assign as a false -Wrestrict
        MainMenuController& m = open();
        m.PlayGame(c.world);
        // The picked code is stored even when the world is locked or unknown.
        EXPECT_EQ(Global::world, c.world) << c.what;
        EXPECT_EQ(shown(m.lockPopup), c.desertPopup) << c.what;
        EXPECT_EQ(shown(m.snowLockPopup), c.snowPopup) << c.what;
        EXPECT_EQ(m.pendingLoad() != nullptr, c.loads) << c.what;
        if (c.loads) {
            // The pick only begins a load, so the engine runs until the scene arrives. The 5
            // limits the wait, and the check after it tells arrival from giving up.
            engine.runUntil([&] { return scene() == "LEVEL_SELECT_new"; }, 5);
            EXPECT_EQ(scene(), "LEVEL_SELECT_new") << c.what;
        } else {
            // Gives a load that should not have begun some time to show itself.
            runFor(0.2f);
            EXPECT_EQ(scene(), "MainMenu") << c.what;
        }
    }
}

TEST_F(MainMenuControllerTest, RatePromptOnlyOnTheWayOutThroughTheBackButton) {
    // This entry makes the prompt due, so its absence after the back key is down to the key and
    // not to missing progress.
    Prefs::setInt("level24", 1);
    MainMenuController& m = open();
    m.showWorldSelection();
    // The panel opened by showWorldSelection() comes up after a delay, while showWorldSelection2()
    // is used below without waiting.
    runFor(0.55f);
    ASSERT_TRUE(shown(m.WorldPanel));

    pressBack();
    EXPECT_FALSE(shown(m.WorldPanel)) << "the back key never asks";
    EXPECT_FALSE(shown(m.rateUsPopup));

    m.showWorldSelection2();
    // While the prompt is up the world panel stays; rateLater() then completes the way back to the
    // main buttons.
    m.hideWorldSelection();
    EXPECT_TRUE(shown(m.rateUsPopup));
    EXPECT_TRUE(shown(m.WorldPanel));
    m.rateLater();
    EXPECT_FALSE(shown(m.rateUsPopup));
    EXPECT_TRUE(shown(m.UIComponents));

    std::string opened;
    MainMenuController::openLink = [&](const std::string& link) {
        opened = link;
        throw std::runtime_error("no browser");
    };
    m.showWorldSelection2();
    m.hideWorldSelection();
    m.rateNow();
    // The hook is static and holds a reference to a local string, so it has to be cleared before
    // the test returns.
    MainMenuController::openLink = nullptr;
    EXPECT_EQ(opened, m.storePageLink);
    EXPECT_EQ(Prefs::getString("RATED"), "Y") << "a failed link still counts as answered";
    EXPECT_FALSE(shown(m.rateUsPopup));
    // With the answer stored, the same call closes the world panel without asking.
    m.hideWorldSelection();
    EXPECT_FALSE(shown(m.rateUsPopup));
    EXPECT_FALSE(shown(m.WorldPanel));
}

TEST_F(MainMenuControllerTest, ExitRequestIsServedOnTheNextFrame) {
    MainMenuController& m = open();
    m.showExitPanel();
    EXPECT_TRUE(MainMenuController::isExitClicked);
    EXPECT_FALSE(shown(m.ExitPanel));
    // showExitPanel() only raises the flag; this frame lowers it and swaps the main buttons for
    // the panel.
    frame();
    EXPECT_FALSE(MainMenuController::isExitClicked);
    EXPECT_TRUE(shown(m.ExitPanel));
    EXPECT_FALSE(shown(m.UIComponents));
    m.hideExitPanel();
    EXPECT_FALSE(shown(m.ExitPanel));

    pressBack();  // with the main buttons up, the back key asks to exit
    EXPECT_TRUE(shown(m.ExitPanel));

    bool closed = false;
    // Replaces the real exit, which would end the test program. It refers to a local variable, so
    // it is cleared right after use.
    MainMenuController::quitApplication = [&] { closed = true; };
    m.quit();
    MainMenuController::quitApplication = nullptr;
    EXPECT_TRUE(closed);
}

TEST_F(MainMenuControllerTest, TheSoundSwitchClicksByItsOldValue) {
    makeAudioManager();
    MainMenuController& m = open();
    runFor(1.05f);  // the start routine turns sound on
    m.Mute();
    EXPECT_TRUE(clickPlaying()) << "switching off is heard";
    EXPECT_EQ(Prefs::getInt("SOUND"), 0);
    EXPECT_TRUE(shown(m.mute));
    // Lets the click from Mute() run out, or it would be mistaken for one from Sound().
    runFor(1.0f);
    // The stored value is still 0 at the moment of the press, which is why no click is expected
    // although sound is on afterwards.
    m.Sound();
    EXPECT_FALSE(clickPlaying()) << "switching on from silence is not";
    EXPECT_EQ(Prefs::getInt("SOUND"), 1);
    EXPECT_TRUE(shown(m.sound));
    EXPECT_FALSE(shown(m.mute));
}

}  // namespace

// The level selection screen as shipped: which levels show open and with how many stars for a given
// store, which buttons start a level, and the ways back to the main menu.

#include "progress/level_menu_controller.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <map>
#include <string>

#include "core/global.hpp"
#include "flow_fixture.hpp"
#include "platform/engine/input.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"

namespace {

using zorvane::Global;
using zorvane::LevelMenuController;
using zv::Prefs;

class LevelMenuControllerTest : public flowtest::FlowFixture {
  protected:
    // Stars are stored before the scene loads, so the screen already finds them when it starts.
    // Entries are added to the store and nothing is emptied, so a second call in the same test
    // still sees the earlier ones.
    LevelMenuController& open(const std::map<int, int>& stored = {}) {
        for (const auto& [level, stars] : stored) Prefs::setInt(zorvane::getLevelKey(level), stars);
        // Other tests may leave a stand-in of this screen in the scratch folder: use the shipped one.
        for (const char* s : {"LEVEL_SELECT_new", "MainMenu"})
            std::filesystem::remove(flowtest::scratchDir() / "scenes" / (std::string(s) + ".json"));
        zv::SceneManager::loadSceneNow("LEVEL_SELECT_new");
        frame();
        auto* c = zv::findObjectOfType<LevelMenuController>();
        // Throws because the fatal gtest assertions work only in functions returning void. gtest
        // reports the exception as a failure of the running test.
        if (!c) throw std::runtime_error("the shipped level selection screen has no LevelMenuController");
        return *c;
    }
    // The star picture shown for a level: 0–3, or -1 for none.
    static int shownStars(const LevelMenuController& c, int level) {
        int shown = -1;
        // The index of a picture is its number of stars. The loop goes on after a hit so that a
        // second active picture is reported: with 0 and 2 both active the check fails and 2 is
        // returned.
        for (int k = 0; k < 4; ++k)
            if (c.starOf(level, k)->activeSelf()) {
                EXPECT_EQ(shown, -1) << "level " << level << " shows two star pictures";
                shown = k;
            }
        return shown;
    }
    // A level counts as open when its lock is hidden, whatever its star pictures show.
    static bool isShownOpen(const LevelMenuController& c, int level) {
        return !c.lockOf(level)->activeSelf();
    }
};

TEST_F(LevelMenuControllerTest, EveryLevelHasItsLockAndStarsFromItsButton) {
    LevelMenuController& c = open();
    // The helpers above use these pointers without checking them, so this test covers each level
    // and all four pictures.
    for (int level : zorvane::getLevelsInPlayOrder()) {
        ASSERT_NE(c.lockOf(level), nullptr) << level;
        for (int k = 0; k < 4; ++k) ASSERT_NE(c.starOf(level, k), nullptr) << level << " star " << k;
    }
}

TEST_F(LevelMenuControllerTest, LocksAndStarsFollowTheStore) {
    // What opens the next level is that a value is stored, not how large it is: 0 at level 5 opens
    // 6, and -2 at level 8 opens 9. Levels 13 and 25 depend on 12 and 24, so 150 and 224 leave
    // them closed.
    const struct {
        const char* what;
        std::map<int, int> stored;
        std::map<int, int> expected;  // level → shown stars (-1: none, the level is closed)
    } cases[] = {
        {"a new installation opens only level 1", {}, {{1, 0}, {2, -1}, {13, -1}, {113, -1}, {25, -1}}},
        {"a passed level that is not reachable yet still shows its stars", {{9, 2}}, {{9, 2}, {10, 0}}},
        {"a win shows its stars and opens the next", {{1, 3}, {2, 1}}, {{1, 3}, {2, 1}, {3, 0}, {4, -1}}},
        {"a skipped level shows no stars and opens the next", {{5, 0}}, {{5, 0}, {6, 0}}},
        {"passing 12 opens 13 and 113", {{12, 2}}, {{12, 2}, {13, 0}, {113, 0}, {114, -1}}},
        {"passing 24 opens 25 and 213", {{24, 1}}, {{25, 0}, {213, 0}}},
        {"a stored value out of range shows no stars", {{7, 9}, {8, -2}}, {{7, 0}, {8, 0}, {9, 0}}},
        {"the end of a block opens nothing", {{150, 3}, {224, 3}}, {{13, -1}, {25, -1}}},
        {"a passed 113 keeps its stars", {{12, 3}, {113, 2}}, {{113, 2}, {114, 0}}},
    };
    for (const auto& t : cases) {
        // Empties the store between cases, since open() only adds to it and an earlier level 12
        // would keep 13 and 113 open.
        Prefs::close();
        Prefs::openInMemory();
        LevelMenuController& c = open(t.stored);
        for (const auto& [level, stars] : t.expected)
            EXPECT_EQ(shownStars(c, level), stars) << t.what << ": level " << level;
        // The screen shows a level open exactly when the unlock rule allows it.
        for (int level : zorvane::getLevelsInPlayOrder())
            EXPECT_EQ(isShownOpen(c, level), zorvane::isLevelOpen(level)) << t.what << ": level " << level;
    }
}

TEST_F(LevelMenuControllerTest, TotalsPanelAndForestListPosition) {
    // The world is set before the screen opens and decides which of the three panels is up. The
    // totals add up per world: levels 1 and 118 give 3 + 2 = 5 for the first, level 13 gives 1 and
    // level 25 gives 2.
    Global::world = "D";
    LevelMenuController& c = open({{1, 3}, {118, 2}, {13, 1}, {25, 2}});
    EXPECT_EQ(c.nStarCount->text, "5");
    EXPECT_EQ(c.dStartCount->text, "1");
    EXPECT_EQ(c.sStarCount->text, "2");
    EXPECT_FALSE(c.nWorld->activeSelf());
    EXPECT_TRUE(c.dWorld->activeSelf());
    EXPECT_FALSE(c.sWorld->activeSelf());
    EXPECT_EQ(c.nWorldScroll->content->anchoredPosition(), (zv::Vec2{6, 6}));

    Global::world = "N";
    // The four earlier entries are still stored and 136 joins them. The list is now expected at y
    // 503 instead of 6.
    LevelMenuController& later = open({{136, 1}});
    EXPECT_TRUE(later.nWorld->activeSelf());
    EXPECT_EQ(later.nWorldScroll->content->anchoredPosition(), (zv::Vec2{6, 503}));
}

TEST_F(LevelMenuControllerTest, WhereAPassedLevel136LeavesTheForestListItsLastRowShowsWhole) {
    // That place is the end of the list: the last levels and their stars stand inside its view,
    // and it scrolls no further.
    Global::world = "N";
    LevelMenuController& c = open({{136, 3}, {149, 3}, {150, 3}});
    frame();
    zv::ScrollRect* list = c.nWorldScroll.get();
    ASSERT_NE(list, nullptr);
    EXPECT_NEAR(list->normalizedPosition().y, 0.0f, 1e-3f) << "the list's end";
    // Corners in canvas coordinates can be compared even though the list and the stars have
    // different parents. Corner 0 gives the lower edge and corner 1 the upper one.
    const auto view = list->object().getComponent<zv::RectTransform>()->canvasCorners();
    for (int level : {149, 150}) {
        const zv::Object* stars = c.starOf(level, 3);
        // A hidden picture could lie inside the view and pass without the player seeing it, so it
        // must be active together with its parents.
        ASSERT_TRUE(stars && stars->activeInHierarchy());
        // Checks the star picture and the object it sits on. The cast gives both entries the same
        // pointer type, which a braced list in a range for needs.
        for (const zv::Object* part :
             {stars, static_cast<const zv::Object*>(&stars->transform().parent()->object())})
            for (zv::Vec2 p : part->getComponent<zv::RectTransform>()->canvasCorners()) {
                // Half a unit of slack on each side absorbs rounding in the layout.
                const bool inside = p.y >= view[0].y - 0.5f && p.y <= view[1].y + 0.5f;
                // Star pictures are wider than the row of stars they draw; only their height counts.
                EXPECT_TRUE(inside) << "level " << level << " " << part->name() << " at y " << p.y
                                    << " outside the list's view " << view[0].y << "…" << view[1].y;
            }
    }
}

TEST_F(LevelMenuControllerTest, ButtonsStartOnlyOpenLevels) {
    makeAudioManager();
    Prefs::setInt("SOUND", 1);
    // The closed levels get scenes too, so staying on the selection is the work of the lock and
    // not of a missing scene.
    for (const char* s : {"LEVEL1", "LEVEL2", "LEVEL113", "LEVEL214"}) writeScene(s);
    // Storing only 12 opens 13 and 113. Level 2 stays closed because level 1 has no stored value.
    LevelMenuController& c = open({{12, 1}});

    c.PlayGame2();
    EXPECT_TRUE(clickPlaying()) << "a closed level still clicks";
    frame();
    EXPECT_EQ(scene(), "LEVEL_SELECT_new") << "level 2 is closed";

    // Level 1 is open here, yet LoadLevel refuses it; PlayGame() at the end of the test is what
    // starts it.
    open({{12, 1}}).LoadLevel(1);
    frame();
    EXPECT_EQ(scene(), "LEVEL_SELECT_new") << "level 1 starts only through its own button";

    open({{12, 1}}).LoadLevel(214);
    frame();
    EXPECT_EQ(scene(), "LEVEL_SELECT_new") << "214 needs 213";

    open({{12, 1}}).LoadLevel(113);
    frame();
    EXPECT_EQ(scene(), "LEVEL113");

    // Through the scene's own binding: level 1's button.
    open().PlayGame();
    frame();
    EXPECT_EQ(scene(), "LEVEL1");
}

TEST_F(LevelMenuControllerTest, BackToTheMenuByButtonAndByKey) {
    // Any number other than 1 would do: it makes the reset to 1 visible.
    Global::currentLevel = 20;
    open().GoToMenu();
    frame();
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(Global::currentLevel, 1);
    EXPECT_TRUE(Global::fromLevelSelection);

    // The button has already left 1 and true behind, so both are set back to show that the key
    // does the same work by itself.
    Global::currentLevel = 20;
    Global::fromLevelSelection = false;
    open();
    // The key goes down before the frame that reads it and is released after, because the main
    // menu reacts to the same key.
    zv::InputFeed::keyDown(zv::Key::Escape);
    frame();
    zv::InputFeed::keyUp(zv::Key::Escape);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(Global::currentLevel, 1);
    EXPECT_TRUE(Global::fromLevelSelection);
    // The scene has changed by now, but the menu needs a frame of its own to start and bring up
    // the panel.
    frame();
    EXPECT_TRUE(zv::findObject("Canvas/WorldPanel")) << "the menu opens on its world panel";
}

TEST_F(LevelMenuControllerTest, StartingTheScreenClearsTheTutorialFlag) {
    // Raised before the screen opens, so only its start can have cleared it.
    Global::tutorialDisplaye = true;
    open();
    EXPECT_FALSE(Global::tutorialDisplaye);
}

}  // namespace

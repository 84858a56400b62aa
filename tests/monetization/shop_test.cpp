// The shop screen as shipped ("shop_canvas"), opened in a level on a scripted ad network: owned
// and locked skins, unlocks through a rewarded video, selections, and the saved look that the next
// ball, the bottles, the slingshot and the loading overlay take.

#include "rewarded_fixture.hpp"

#include "core/sling_shot.hpp"
#include "monetization/item_script.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progress/scene_loader.hpp"
#include "text/localized_label.hpp"
#include "text/localized_texts.hpp"

namespace {

using namespace rewardedtest;
using zorvane::ItemScript;
using zorvane::ShopScript;

// Drives the real shop prefab the way a player would: open it over a running level, choose a skin,
// then read back what changed. Ownership and selection live in the saved preferences, under keys
// such as "BallItem2" and "BallSelected", while the screen shows them as ticks, video badges and
// dialogues, so the tests compare both sides. Preferences that a test needs must be set before
// open(). The lines given to open() script the rewarded video's answer, and its timing decides how
// long a test has to run before it checks.
class Shop : public RewardedFixture {
  protected:
    // Level 901 with the shop screen open over it.
    ShopScript& open(const std::string& rewarded = "") {
        // The app-open advertisement is scripted to have no fill, so that nothing covers the level
        // while the shop is tested. With the default empty argument no rewarded line is queued
        // either, and a request for a video would fail.
        start("LEVEL901", "app-open no-fill\n" + rewarded);
        zv::Prefab::load("shop_canvas").instantiate();
        frames(2);
        return *zv::findObjectOfType<ShopScript>();
    }
    // Looks the skin up by its path again on each call, so no reference is kept while frames run:
    // item("balls", 2) reads "ShopCanvas/panel/balls/item2".
    static ItemScript& item(const char* row, int index) {
        zv::Object* o = find(std::string("ShopCanvas/panel/") + row + "/item" + std::to_string(index));
        EXPECT_TRUE(o) << row << index;
        return *o->getComponent<ItemScript>();
    }
    static bool ticked(const char* row, int index) { return shown(item(row, index).tickGameObject); }
    static bool badged(const char* row, int index) { return shown(item(row, index).watchVideoBtn); }
    // Calls the skin's handler directly, without a pointer press, so these tests do not depend on
    // where the skin lies on screen.
    static void press(const char* row, int index) { item(row, index).Select(); }
    static bool dialogue(const char* name) { return shown(std::string("ShopCanvas/") + name); }
};

TEST_F(Shop, ANewPlayerOwnsAndWearsTheFirstSkinOfEveryRow) {
    open();
    for (const char* row : {"balls", "cans", "slings"}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(ticked(row, 0));
        EXPECT_FALSE(badged(row, 0));
        for (int i = 1; i < 4; ++i) {
            EXPECT_FALSE(ticked(row, i)) << i;
            EXPECT_TRUE(badged(row, i)) << i;
        }
    }
    // Nothing in this test writes these keys: the first skin of each row must be saved as owned by
    // the time the screen is up.
    EXPECT_EQ(zv::Prefs::getInt("BallItem0"), 1);
    EXPECT_EQ(zv::Prefs::getInt("CanItem0"), 1);
    EXPECT_EQ(zv::Prefs::getInt("SlingItem0"), 1);
}

TEST_F(Shop, EveryRowNameStandsInFullBesideItsSkinsInsideThePanelInEveryLanguage) {
    open();
    auto box = [](const std::string& path) {
        zv::Object* o = find(path);
        EXPECT_TRUE(o) << path;
        const auto corners = o->getComponent<zv::RectTransform>()->canvasCorners();
        return std::pair{corners[0], corners[2]};  // bottom-left, top-right in canvas units
    };
    // The panel's cream inside starts 40 units in from the edge of its frame.
    auto [panelMin, panelMax] = box("ShopCanvas/panel");
    panelMin = {panelMin.x + 40, panelMin.y + 40};
    panelMax = {panelMax.x - 40, panelMax.y - 40};
    for (const char* code : {"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh"}) {
        // The override alone is not relied on to change a label that is already shown, so the text
        // is fetched again below through the label's own getter. A name without a translation
        // becomes "?".
        zv::setLanguageOverride(code);
        for (std::string row : {"balls", "cans", "slings"}) {
            SCOPED_TRACE(std::string(code) + " " + row);
            zv::Object* labelObject = find("ShopCanvas/panel/" + row + "Label");
            ASSERT_TRUE(labelObject);
            zv::Text* label = labelObject->getComponent<zv::Text>();
            label->text =
                zorvane::localizedTextNamed(labelObject->getComponent<zorvane::LocalizedLabel>()->getter)
                    .value_or("?");
            const zv::TextLayout* layout = label->layout();
            ASSERT_NE(layout, nullptr);
            EXPECT_TRUE(layout->fits);
            // Fitting is not enough, because a long name could fit by being drawn very small. The
            // size floor catches that.
            EXPECT_GE(layout->size, 40) << "'" << label->text << "' shrunk well below its neighbours";
            const auto [labelMin, labelMax] = box("ShopCanvas/panel/" + row + "Label");
            // Together with the inset above, the name must start at least 40 + 10 = 50 units from
            // the outer edge of the frame.
            EXPECT_GE(labelMin.x, panelMin.x + 10) << "the name touches the frame";
            const auto [firstMin, firstMax] = box("ShopCanvas/panel/" + row + "/item0");
            EXPECT_LE(labelMax.x, firstMin.x - 10) << "the name runs into the first skin";
        }
    }
    // The skins' positions are checked once, after the override is lifted, since only the names
    // change with the language.
    zv::clearLanguageOverride();
    for (std::string row : {"balls", "cans", "slings"})
        for (int i = 0; i < 6; ++i) {
            const std::string path = "ShopCanvas/panel/" + row + "/item" + std::to_string(i);
            // Six is an upper bound for a row; an index that a row does not have is skipped.
            if (!find(path)) continue;
            const auto [min, max] = box(path);
            EXPECT_TRUE(min.x >= panelMin.x && max.x <= panelMax.x && min.y >= panelMin.y &&
                        max.y <= panelMax.y)
                << path << " leaves the panel's inside";
        }
}

TEST_F(Shop, AWatchedVideoUnlocksAndSelectsTheSkinWhichTheNextBallAndTheOverlayShow) {
    open("rewarded fill 0.5 reward 1 close 1.2\n");
    press("balls", 2);
    // No frame has run since the press, so the dialogue must be opened by the selection itself and
    // not by the network's answer.
    EXPECT_TRUE(dialogue("loadingVideoDialogue"));
    // The script fills after 0.5 s, rewards 1 s into the video and closes it at 1.2 s, about 1.7 s
    // in all, well within the limit of 5.
    ASSERT_TRUE(runUntil([] { return dialogue("SuccessfullReward"); }, 5));
    EXPECT_FALSE(dialogue("loadingVideoDialogue"));
    EXPECT_EQ(zv::Prefs::getInt("BallItem2"), 1);
    EXPECT_EQ(zv::Prefs::getInt("BallSelected"), 2);
    EXPECT_TRUE(ticked("balls", 2));
    EXPECT_FALSE(ticked("balls", 0));
    EXPECT_FALSE(badged("balls", 2));

    // The next level's balls and the loading overlay wear it.
    runFor(2);
    zorvane::SceneLoader::LoadAScene("LEVEL901");
    frames(2);
    auto* overlay = zorvane::SceneLoader::Instance.get();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->loaderImage);
    EXPECT_TRUE(overlay->loaderImage->sprite == zv::Sprite::load("ball_2"));
    // While the level loads, the manager, its slingshot and the ball may each still be missing, so
    // they are tested in this order before the ball is touched.
    ASSERT_TRUE(runUntil(
        [] { return zorvane::GameManager::instance && gm().slingShot && gm().slingShot->birdToThrow; }, 10));
    EXPECT_TRUE(gm().slingShot->birdToThrow->getComponent<zv::SpriteRenderer>()->sprite ==
                zv::Sprite::load("ball_2"));
}

TEST_F(Shop, AnOwnedSkinIsChosenWithoutAVideoAndTheSlingshotTakesBothHalves) {
    zv::Prefs::setInt("CanItem3", 1);
    zv::Prefs::setInt("SlingItem1", 1);
    open();  // no rewarded video on the network: a request would show the failed dialogue
    press("cans", 3);
    press("slings", 1);
    // A video requested by mistake would find no fill, and these frames give that answer time to
    // arrive and show its dialogue.
    frames(5);
    EXPECT_FALSE(dialogue("loadingVideoDialogue"));
    EXPECT_FALSE(dialogue("FailedReward"));
    EXPECT_EQ(zv::Prefs::getInt("CanSelected"), 3);
    EXPECT_TRUE(ticked("cans", 3));
    EXPECT_FALSE(ticked("cans", 0));
    EXPECT_TRUE(ShopScript::selectedCanSprite == zv::Sprite::load("can_3"));
    EXPECT_EQ(zv::Prefs::getInt("SlingSelected"), 1);
    // One saved index picks a pair of pictures: 1 gives both "sling_left_1" and "sling_right_1".
    EXPECT_TRUE(ShopScript::selectedLeftSlingSprite == zv::Sprite::load("sling_left_1"));
    EXPECT_TRUE(ShopScript::selectedRightSlingSprite == zv::Sprite::load("sling_right_1"));
}

TEST_F(Shop, AVideoClosedEarlyShowsTheFailedDialogueAndSavesNothing) {
    open("rewarded fill 0.5 close 1\n");
    press("balls", 1);
    ASSERT_TRUE(runUntil([] { return dialogue("FailedReward"); }, 5));
    EXPECT_FALSE(dialogue("loadingVideoDialogue"));
    // Asks whether the key exists, because reading its value would not tell a saved 0 from nothing
    // saved.
    EXPECT_FALSE(zv::Prefs::hasKey("BallItem1"));
    EXPECT_EQ(zv::Prefs::getInt("BallSelected"), 0);
    EXPECT_TRUE(badged("balls", 1));
    EXPECT_TRUE(logged("Reward Lost..."));
}

// The video's answer may come after the player has moved on and the shop screen is gone.
TEST_F(Shop, AnAnswerAfterTheScreenIsGoneUnlocksNothing) {
    open("rewarded fill 0.5 reward 3 close 3\n");
    press("balls", 4);
    // The screen goes before any frame has run, so the fill at 0.5 s and the reward 3 s into the
    // video both come after it. The 6 s below outlast them.
    zv::Object::destroy(zv::findObject("ShopCanvas"));
    runFor(6);
    EXPECT_FALSE(zv::Prefs::hasKey("BallItem4"));
    EXPECT_EQ(zv::Prefs::getInt("BallSelected"), 0);
    // The message proves that the reward did arrive and was turned down; without it, a video that
    // never played would pass this test too.
    EXPECT_TRUE(logged("shop: a reward arrived after the shop screen was closed; nothing is unlocked"));
}

}  // namespace

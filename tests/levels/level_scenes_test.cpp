// The shipped levels as loaded: one set of in-level buttons, and every bottle and can wired to the
// very panel, buttons and stars the level controller shows, so a win shows its stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"
#include "targets/pig.hpp"
#include "targets/rotate2.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {
namespace {

class LevelScene : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        zv::Prefs::openInMemory();
        zv::Log::setQuiet(true);
        resetLevelPlayState();
        Global::tutorialDisplaye = true;  // level 1 as replayed: no tutorial to wait for
        engine_ = std::make_unique<zv::Engine>();
        zv::SceneManager::loadSceneNow("LEVEL" + std::to_string(GetParam()));
        engine_->runFrame(1.0f / 60.0f);
    }
    void TearDown() override {
        engine_.reset();
        resetLevelPlayState();
        zv::Log::setQuiet(false);
        zv::Prefs::close();
    }
    std::unique_ptr<zv::Engine> engine_;
};

TEST_P(LevelScene, HasOneSetOfInLevelButtons) {
    int pause = 0, replay = 0;
    for (zv::Button* b : zv::findObjectsOfType<zv::Button>()) {
        pause += b->object().name() == "pauseBtn";
        replay += b->object().name() == "replayBtn";
    }
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(replay, 1);
}

TEST_P(LevelScene, EveryTargetShowsTheControllersPanelAndStars) {
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->gameOverPanel);
    ASSERT_EQ(gm->stars.size(), 3u);
    auto pigs = zv::findObjectsOfType<Pig>();
    ASSERT_FALSE(pigs.empty());
    for (Pig* p : pigs) {
        const std::string& name = p->object().name();
        EXPECT_EQ(p->gameOverPanel.get(), gm->gameOverPanel.get()) << name;
        EXPECT_EQ(p->pauseBtn.get(), gm->pauseBtn.get()) << name;
        EXPECT_EQ(p->replayBtn.get(), gm->replayBtn.get()) << name;
        EXPECT_EQ(p->star0.get(), gm->star0.get()) << name;
        ASSERT_EQ(p->stars.size(), 3u) << name;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(p->stars[i]) << name << " star " << i;
            EXPECT_EQ(p->stars[i].get(), gm->stars[i].get()) << name << " star " << i;
        }
    }
}

// A bottle or can standing on the floor counts as down on its first contact: none may start there.
TEST_P(LevelScene, NothingIsDownBeforeTheFirstThrow) {
    engine_->runFor(5.0f);
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_EQ(Global::count, 0);
    EXPECT_EQ(Global::birdCount, 0);
}

// The in-level panels (pause, settings, cleared, failed, the extra-ball offer) as every level has them: each
// button stands on the panel's cream inside, clear of its frame (the art's frame is 40 units wide).
class LevelPanels : public LevelScene {};

TEST_P(LevelPanels, EveryButtonAndTextStandsInsideItsPanelsFrame) {
    struct Panel {
        const char* board;
        std::vector<const char*> buttons;
    };
    const std::vector<Panel> panels = {
        {"Canvas/PauseUI/gamePausePanel/panel",
         {"Canvas/PauseUI/gamePausePanel/panel/resumeBtn", "Canvas/PauseUI/gamePausePanel/panel/sound",
          "Canvas/PauseUI/gamePausePanel/panel/mute", "Canvas/PauseUI/gamePausePanel/panel/settings",
          "Canvas/PauseUI/gamePausePanel/buttons/menuBtn",
          "Canvas/PauseUI/gamePausePanel/buttons/replayPanelBtn"}},
        {"Canvas/gameOverPanel/board",
         {"Canvas/gameOverPanel/menu", "Canvas/gameOverPanel/retry", "Canvas/gameOverPanel/levelup"}},
        {"Canvas/gameFailed/board", {"Canvas/gameFailed/failMenu", "Canvas/gameFailed/failRetry"}},
        {"Canvas/PauseUI/SettingsPanel/panel/box",
         {"Canvas/PauseUI/SettingsPanel/panel/box/musicLabel",
          "Canvas/PauseUI/SettingsPanel/panel/box/musicUp",
          "Canvas/PauseUI/SettingsPanel/panel/box/reminderLabel",
          "Canvas/PauseUI/SettingsPanel/panel/box/close"}},
        // The extra-ball offer: its text keeps the box it is given when the panel starts.
        {"Canvas/rewardCanvas/board", {"Canvas/rewardCanvas/rewardTxt", "Canvas/rewardCanvas/ringBg"}},
    };
    auto corners = [](const char* path) {
        // The panels are hidden until shown: look through the roots, not for active objects.
        const std::string_view p = path;
        const size_t slash = p.find('/');
        zv::Transform* t = nullptr;
        for (zv::Object* root : zv::Engine::current().roots())
            if (!t && root->name() == p.substr(0, slash)) t = root->transform().find(p.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t ? t->object().getComponent<zv::RectTransform>()->canvasCorners() : std::array<zv::Vec2, 4>{};
    };
    for (const Panel& panel : panels) {
        const auto board = corners(panel.board);
        for (const char* button : panel.buttons)
            for (zv::Vec2 p : corners(button))
                EXPECT_TRUE(p.x >= board[0].x + 40 && p.x <= board[2].x - 40 && p.y >= board[0].y + 40 &&
                            p.y <= board[2].y - 40)
                    << button << " reaches (" << p.x << ", " << p.y << "), onto the frame of " << panel.board;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPanels, ::testing::Values(2),
                         [](const auto& p) { return "LEVEL" + std::to_string(p.param); });

// The title of a result panel, in every language: laid out at `minSize` or more, every letter on
// the band of the ribbon it stands on, `margin` clear of the band's ends and, with `belowStripe`,
// under its highlight stripe. The ribbon art's band, drawn at one canvas unit a pixel, runs from 20
// below its top to 38 above its bottom and 70 in from either side; the stripe ends 44 below the top.
void expectTitleOnItsRibbon(const zv::Handle<zv::Object>& titleObject, std::string (*getter)(), int minSize,
                            float margin, bool belowStripe) {
    ASSERT_TRUE(titleObject);
    zv::Text* title = titleObject->getComponent<zv::Text>();
    auto* titleRect = titleObject->getComponent<zv::RectTransform>();
    zv::Transform* ribbonTransform = titleObject->transform().parent();
    ASSERT_TRUE(title && titleRect && ribbonTransform);
    auto* ribbon = ribbonTransform->object().getComponent<zv::RectTransform>();
    ASSERT_NE(ribbon, nullptr);
    const zv::UiRect r = ribbon->rect();
    const float left = r.x + 70 + margin, right = r.x + r.width - 70 - margin;
    const float bottom = r.y + 38, top = r.y + r.height - (belowStripe ? 44 : 20);
    const zv::Affine2 toRibbon = ribbon->localToCanvas().inverse() * titleRect->localToCanvas();
    for (const char* code : {"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh"}) {
        zv::setLanguageOverride(code);
        title->text = getter();
        const zv::TextLayout* layout = title->layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_TRUE(layout->fits) << code;
        EXPECT_GE(layout->size, minSize) << code << ": too small to read on the panel";
        for (const zv::GlyphQuad& g : title->glyphs())
            for (const zv::GlyphVertex& v : g.corners) {
                const zv::Vec2 p = toRibbon.apply(v.position);
                EXPECT_TRUE(p.x >= left && p.x <= right && p.y >= bottom && p.y <= top)
                    << code << ": a letter of '" << title->text << "' at (" << p.x << ", " << p.y
                    << ") leaves [" << left << ", " << right << "] x [" << bottom << ", " << top << "]";
            }
    }
    zv::clearLanguageOverride();
}

TEST_P(LevelPanels, TheClearedAndFailedTitlesStandOnTheirRibbonsClearOfTheirEnds) {
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    expectTitleOnItsRibbon(gm->txt, getLevelClearedText, 40, 15, false);
    expectTitleOnItsRibbon(gm->gameFailedMsg, getLevelFailedText, 40, 15, false);
}

// The last level of a world titles its cleared panel with a three-line world-completed message.
class WorldFinale : public LevelScene {};

TEST_P(WorldFinale, TheWorldCompletedTitleStandsReadablyOnTheRibbonInEveryLanguage) {
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    expectTitleOnItsRibbon(gm->txt, getLevelClearedText, 30, 0, true);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldFinale, ::testing::Values(150, 224, 36),
                         [](const auto& p) { return "LEVEL" + std::to_string(p.param); });

TEST_P(LevelScene, APieceTurningOnATurnerShowsTheAxleItTurnsOn) {
    // The turner holds the piece at its pivot and draws the hub there; it must not collide, or the
    // level would play differently from the level without the picture.
    for (Rotate2* r : zv::findObjectsOfType<Rotate2>()) {
        zv::Object& turner = r->object();
        if (turner.transform().childCount() == 0) continue;  // the piece turns itself
        auto* hub = turner.getComponent<zv::SpriteRenderer>();
        EXPECT_TRUE(hub && hub->sprite.valid()) << turner.name() << " draws no axle";
        EXPECT_EQ(turner.getComponent<zv::Collider2D>(), nullptr) << turner.name();
    }
}

std::string levelName(const ::testing::TestParamInfo<int>& p) {
    return "LEVEL" + std::to_string(p.param);
}

// The levels of a world whose scenes are shipped (a world is built up a level at a time).
std::vector<int> shippedLevels(std::string_view world) {
    std::vector<int> out;
    for (int level : getWorldLevels(world))
        if (std::filesystem::exists(std::string(ZORVANE_SOURCE_DIR) + "/assets/scenes/" +
                                    getLevelSceneName(level) + ".json"))
            out.push_back(level);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Forest, LevelScene, ::testing::Range(1, 13), levelName);
INSTANTIATE_TEST_SUITE_P(Desert, LevelScene, ::testing::ValuesIn(shippedLevels("D")), levelName);
INSTANTIATE_TEST_SUITE_P(Snow, LevelScene, ::testing::ValuesIn(shippedLevels("S")), levelName);

}  // namespace
}  // namespace zorvane

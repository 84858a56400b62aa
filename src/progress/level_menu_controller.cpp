/*
 * Rebuilds the level selection screen from saved progress and turns button presses into scene
 * loads. Pictures come from two sources: the registered fields take what the scene binds, and
 * awake() fills the gaps from the level buttons. start() then walks the passed levels in ascending
 * order, lifting locks and swapping star pictures. The walk never puts a lock back, so it relies
 * on the state the scene loads with. Afterwards the numbered PlayGame handlers trust the lock
 * pictures, while LoadLevel() asks the store again.
 */
#include "progress/level_menu_controller.hpp"

#include "platform/ui/button.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "audio/audio_manager.hpp"
#include "core/global.hpp"
#include "monetization/ad_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/method_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"
#include "progress/scene_loader.hpp"

namespace zorvane {

namespace {
const char* const kLevelSelectScene = "LEVEL_SELECT_new";
const char* const kMainMenuScene = "MainMenu";

void playClick() {
    AudioManager::playEffect(&AudioManager::ClickSound);
}

// Takes null because lockOf() and starOf() return it for numbers out of range and for pictures
// that were never found.
void setShown(zv::Object* o, bool shown) {
    if (o) o->setActive(shown);
}

// Builds the field name under which a scene may bind a star picture: level 12 with k = 3 gives
// "level12_3star".
std::string starName(int level, int k) {
    return "level" + std::to_string(level) + "_" + std::to_string(k) + "star";
}

// The level whose record opens `level` on this screen (113 follows 12, 213 follows 24).
int previousOnScreen(int level) {
    // Only the two block starts need a case. Plain subtraction would give 112 and 212, which
    // fillScreen() never walks; 114 correctly gives 113.
    if (level == 113) return 12;
    if (level == 213) return 24;
    return level - 1;
}

// The level a passed level opens on the screen: the next number, except at the end of a block.
int followingOnScreen(int level) {
    // These are the last numbers of the three ranges fillScreen() walks. The 0 tells its caller
    // that there is nothing to open. Level 12 still gives 13 here; its second successor, 113, is
    // opened separately.
    if (level == 36 || level == 150 || level == 224) return 0;
    return level + 1;
}

// Must run before the main menu loads, whose start routine reads the flag to open on the world
// panel.
void backToMenuState() {
    Global::currentLevel = 1;
    Global::fromLevelSelection = true;
}
}  // namespace

zv::Object* LevelMenuController::lockOf(int level) const {
    // The arrays have 225 slots, so 0 to 224 are valid indexes. The check comes before the cast,
    // which would turn a negative number into a huge index.
    if (level < 0 || level > kHighestLevel) return nullptr;
    return locks[static_cast<size_t>(level)].get();
}

zv::Object* LevelMenuController::starOf(int level, int k) const {
    if (level < 0 || level > kHighestLevel || k < 0 || k > 3) return nullptr;
    return stars[static_cast<size_t>(level)][static_cast<size_t>(k)].get();
}

void LevelMenuController::awake() {
    // Level buttons by name, inactive panels included: the first object of each name counts.
    std::unordered_map<std::string, zv::Object*> buttons;
    // emplace() leaves an existing entry alone, which is what makes the first object of a name
    // win. The prefix test also admits names such as "level1_0star", but the lookup below asks for
    // the exact button name.
    for (zv::Object* o : zv::Engine::current().allObjects())
        if (o->name().rfind("level", 0) == 0) buttons.emplace(o->name(), o);
    for (int level : getLevelsInPlayOrder()) {
        auto& lock = locks[static_cast<size_t>(level)];
        auto& own = stars[static_cast<size_t>(level)];
        // A level whose five pictures are all bound needs no button, so the warning below appears
        // only when there is a gap to fill.
        const bool complete = lock && own[0] && own[1] && own[2] && own[3];
        if (complete) continue;
        auto it = buttons.find("level" + std::to_string(level));
        if (it == buttons.end()) {
            zv::Log::warning("LevelMenuController: no button 'level" + std::to_string(level) +
                             "' for the lock and stars of level " + std::to_string(level));
            continue;
        }
        zv::Transform& button = it->second->transform();
        // Only empty slots are filled, so a picture bound by the scene takes precedence over the
        // button's child. A child that is not found leaves the slot null, which setShown() ignores
        // and playLevel() handles with its own rule.
        if (!lock)
            if (zv::Transform* t = button.find("lock")) lock = &t->object();
        for (int k = 0; k < 4; ++k)
            if (!own[static_cast<size_t>(k)])
                if (zv::Transform* t = button.find(std::to_string(k) + "star"))
                    own[static_cast<size_t>(k)] = &t->object();
    }
}

// Needs awake() to have run, because fillScreen() silently skips every picture that is still null.
void LevelMenuController::start() {
    AdScript::call(&AdScript::HideMediumBanner);
    Global::tutorialDisplaye = false;
    fillScreen();
    // Without a mouse the focus starts on the level played last (level 1 at first).
    if (zv::Object* o = zv::findObject("level" + std::to_string(std::max(1, Global::currentLevel))))
        if (auto* b = o->getComponent<zv::Button>()) b->defaultFocus = true;
}

// Shows the level as open but without a result. If the level has a record too, its own turn in
// fillScreen() replaces the empty star picture, so a level must be opened before it is processed
// as passed.
void LevelMenuController::openLevel(int level) {
    setShown(lockOf(level), false);
    setShown(starOf(level, 0), true);
}

void LevelMenuController::fillScreen() {
    if (nStarCount) nStarCount->text = std::to_string(getNatureStars());
    if (dStartCount) dStartCount->text = std::to_string(getDesertStars());
    if (sStarCount) sStarCount->text = std::to_string(getSnowStars());

    const std::string& w = Global::world;
    // With any other value the three panels stay as the scene set them, instead of all being
    // hidden.
    if (w == "N" || w == "D" || w == "S") {
        setShown(nWorld.get(), w == "N");
        setShown(dWorld.get(), w == "D");
        setShown(sWorld.get(), w == "S");
    }

    // Level 1 has no predecessor whose record would open it.
    setShown(starOf(1, 0), true);

    auto passed = [this](int level) {
        const std::string key = getLevelKey(level);
        // The mere presence of the key means passed; its value only chooses the star picture, so a
        // stored 0 still opens the next level.
        if (!zv::Prefs::hasKey(key)) return;
        if (int next = followingOnScreen(level)) openLevel(next);
        // Levels run in ascending order, so when both 118 and 136 are passed the later position,
        // 503, is the one that stays.
        if (zv::RectTransform* content = nWorldScroll ? nWorldScroll->content.get() : nullptr) {
            if (level == 118) content->setAnchoredPosition({6, 6});
            if (level == 136) content->setAnchoredPosition({6, 503});
        }
        // The empty picture goes first because the result may need it again: a stored 2 shows
        // `_2star`, while a 0 or a 7 falls outside 1 to 3 and brings `_0star` back.
        setShown(starOf(level, 0), false);
        const int value = zv::Prefs::getInt(key);
        setShown(starOf(level, value >= 1 && value <= 3 ? value : 0), true);
    };
    // Ascending order matters. If level 2 is passed and level 3 holds two stars, level 2's turn
    // shows `level3_0star`, then level 3's turn hides it and shows `level3_2star`. In reverse
    // order both would remain visible.
    for (int level = 1; level <= 36; ++level) passed(level);
    // Levels 12 and 24 each open two levels: the loop above opened 13 and 25, these lines open the
    // first level of the other blocks. They must precede the loops below, or a passed 113 or 213
    // would get its empty star picture back beside its result.
    if (isLevelPassed(12)) openLevel(113);
    if (isLevelPassed(24)) openLevel(213);
    for (int level = 113; level <= 150; ++level) passed(level);
    for (int level = 213; level <= 224; ++level) passed(level);
}

// Shared path of the numbered handlers. The click sounds before the lock test, so a closed level
// still answers the press.
void LevelMenuController::playLevel(int level) {
    playClick();
    // The answer is the one the screen showed: a shown lock keeps the level closed. Without a lock
    // picture the store's rule decides.
    const zv::Object* lock = lockOf(level);
    const bool closed = lock ? lock->activeSelf() : !isLevelOpen(level);
    if (closed) return;
    SceneLoader::LoadAScene(getLevelSceneName(level));
}

// Levels 1 to 36 each have a handler without arguments that only supplies the number. A handler
// added here also needs its line in ZV_METHODS to be found by name.
void LevelMenuController::PlayGame() {
    playLevel(1);
}
void LevelMenuController::PlayGame2() {
    playLevel(2);
}
void LevelMenuController::PlayGame3() {
    playLevel(3);
}
void LevelMenuController::PlayGame4() {
    playLevel(4);
}
void LevelMenuController::PlayGame5() {
    playLevel(5);
}
// The name departs from the PlayGame pattern, and the registered string below spells it the same
// way; rename both together with any scene data that uses it.
void LevelMenuController::loadLevel6() {
    playLevel(6);
}
void LevelMenuController::PlayGame7() {
    playLevel(7);
}
void LevelMenuController::PlayGame8() {
    playLevel(8);
}
void LevelMenuController::PlayGame9() {
    playLevel(9);
}
void LevelMenuController::PlayGame10() {
    playLevel(10);
}
void LevelMenuController::PlayGame11() {
    playLevel(11);
}
void LevelMenuController::PlayGame12() {
    playLevel(12);
}
void LevelMenuController::PlayGame13() {
    playLevel(13);
}
void LevelMenuController::PlayGame14() {
    playLevel(14);
}
void LevelMenuController::PlayGame15() {
    playLevel(15);
}
void LevelMenuController::PlayGame16() {
    playLevel(16);
}
void LevelMenuController::PlayGame17() {
    playLevel(17);
}
void LevelMenuController::PlayGame18() {
    playLevel(18);
}
void LevelMenuController::PlayGame19() {
    playLevel(19);
}
void LevelMenuController::PlayGame20() {
    playLevel(20);
}
void LevelMenuController::PlayGame21() {
    playLevel(21);
}
void LevelMenuController::PlayGame22() {
    playLevel(22);
}
void LevelMenuController::PlayGame23() {
    playLevel(23);
}
void LevelMenuController::PlayGame24() {
    playLevel(24);
}
void LevelMenuController::PlayGame25() {
    playLevel(25);
}
void LevelMenuController::PlayGame26() {
    playLevel(26);
}
void LevelMenuController::PlayGame27() {
    playLevel(27);
}
void LevelMenuController::PlayGame28() {
    playLevel(28);
}
void LevelMenuController::PlayGame29() {
    playLevel(29);
}
void LevelMenuController::PlayGame30() {
    playLevel(30);
}
void LevelMenuController::PlayGame31() {
    playLevel(31);
}
void LevelMenuController::PlayGame32() {
    playLevel(32);
}
void LevelMenuController::PlayGame33() {
    playLevel(33);
}
void LevelMenuController::PlayGame34() {
    playLevel(34);
}
void LevelMenuController::PlayGame35() {
    playLevel(35);
}
void LevelMenuController::PlayGame36() {
    playLevel(36);
}

// Unlike playLevel(), this ignores the lock picture and tests only the record of the preceding
// level: 114 needs a record for 113, and 113 needs one for 12.
void LevelMenuController::LoadLevel(int level) {
    playClick();
    if (!zv::Prefs::hasKey(getLevelKey(previousOnScreen(level)))) return;
    SceneLoader::LoadAScene(getLevelSceneName(level));
}

void LevelMenuController::GoBack() {
    playClick();
    zv::SceneManager::loadScene(kLevelSelectScene);
}

void LevelMenuController::GoToMenu() {
    playClick();
    backToMenuState();
    zv::SceneManager::loadScene(kMainMenuScene);
}

// Leaves the same shared state as GoToMenu(), but plays no click and goes through SceneLoader.
void LevelMenuController::update() {
    if (!zv::Input::getKeyDown(zv::Key::Escape)) return;
    backToMenuState();
    SceneLoader::LoadAScene(kMainMenuScene);
}

ZV_COMPONENT(LevelMenuController, f) {
    f.field("nStarCount", &LevelMenuController::nStarCount);
    f.field("dStartCount", &LevelMenuController::dStartCount);
    f.field("sStarCount", &LevelMenuController::sStarCount);
    f.field("nWorld", &LevelMenuController::nWorld);
    f.field("dWorld", &LevelMenuController::dWorld);
    f.field("sWorld", &LevelMenuController::sWorld);
    f.field("nWorldScroll", &LevelMenuController::nWorldScroll);
    for (int level : getLevelsInPlayOrder()) {
        const auto n = static_cast<size_t>(level);
        // Lock and star pictures live in arrays, so each slot gets its own reader under its own
        // name. The index is captured by value because the reader may run after this loop has
        // ended.
        f.custom("lock" + std::to_string(level),
                 [n](LevelMenuController& c, const zv::Json& j, zv::LoadContext& ctx) {
                     zv::FieldCodec<zv::Handle<zv::Object>>::read(j, c.locks[n], ctx);
                 });
        for (int k = 0; k < 4; ++k)
            f.custom(
                starName(level, k), [n, k](LevelMenuController& c, const zv::Json& j, zv::LoadContext& ctx) {
                    zv::FieldCodec<zv::Handle<zv::Object>>::read(j, c.stars[n][static_cast<size_t>(k)], ctx);
                });
    }
}

// These strings are the names by which the handlers are looked up, so they have to stay in step
// with the scene data even if a C++ method is renamed.
ZV_METHODS(LevelMenuController, m) {
    m.method("PlayGame", &LevelMenuController::PlayGame);
    m.method("PlayGame2", &LevelMenuController::PlayGame2);
    m.method("PlayGame3", &LevelMenuController::PlayGame3);
    m.method("PlayGame4", &LevelMenuController::PlayGame4);
    m.method("PlayGame5", &LevelMenuController::PlayGame5);
    m.method("loadLevel6", &LevelMenuController::loadLevel6);
    m.method("PlayGame7", &LevelMenuController::PlayGame7);
    m.method("PlayGame8", &LevelMenuController::PlayGame8);
    m.method("PlayGame9", &LevelMenuController::PlayGame9);
    m.method("PlayGame10", &LevelMenuController::PlayGame10);
    m.method("PlayGame11", &LevelMenuController::PlayGame11);
    m.method("PlayGame12", &LevelMenuController::PlayGame12);
    m.method("PlayGame13", &LevelMenuController::PlayGame13);
    m.method("PlayGame14", &LevelMenuController::PlayGame14);
    m.method("PlayGame15", &LevelMenuController::PlayGame15);
    m.method("PlayGame16", &LevelMenuController::PlayGame16);
    m.method("PlayGame17", &LevelMenuController::PlayGame17);
    m.method("PlayGame18", &LevelMenuController::PlayGame18);
    m.method("PlayGame19", &LevelMenuController::PlayGame19);
    m.method("PlayGame20", &LevelMenuController::PlayGame20);
    m.method("PlayGame21", &LevelMenuController::PlayGame21);
    m.method("PlayGame22", &LevelMenuController::PlayGame22);
    m.method("PlayGame23", &LevelMenuController::PlayGame23);
    m.method("PlayGame24", &LevelMenuController::PlayGame24);
    m.method("PlayGame25", &LevelMenuController::PlayGame25);
    m.method("PlayGame26", &LevelMenuController::PlayGame26);
    m.method("PlayGame27", &LevelMenuController::PlayGame27);
    m.method("PlayGame28", &LevelMenuController::PlayGame28);
    m.method("PlayGame29", &LevelMenuController::PlayGame29);
    m.method("PlayGame30", &LevelMenuController::PlayGame30);
    m.method("PlayGame31", &LevelMenuController::PlayGame31);
    m.method("PlayGame32", &LevelMenuController::PlayGame32);
    m.method("PlayGame33", &LevelMenuController::PlayGame33);
    m.method("PlayGame34", &LevelMenuController::PlayGame34);
    m.method("PlayGame35", &LevelMenuController::PlayGame35);
    m.method("PlayGame36", &LevelMenuController::PlayGame36);
    m.method("LoadLevel", &LevelMenuController::LoadLevel);
    m.method("GoBack", &LevelMenuController::GoBack);
    m.method("GoToMenu", &LevelMenuController::GoToMenu);
}

}  // namespace zorvane

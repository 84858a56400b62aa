/*
 * Drives a level from code: it feeds pointer events to the engine, steps it in frames of 1/60 s
 * and reads the outcome back from GameManager's panels and from Global. playLevel() resets the
 * shared state, creates the engine and loads the scene, then alternates between waiting for a
 * grabbable ball and throwing a shot. The state tests report false while GameManager::instance is
 * empty, so they can serve as wait conditions from the first frame on. The panels must be read
 * while the engine still exists.
 */
#include "core/level_runner.hpp"

#include <array>

#include "core/bird_animations.hpp"
#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_buildup.hpp"
#include "core/panel_text.hpp"
#include "core/sling_shot.hpp"
#include "monetization/ad_script.hpp"
#include "monetization/pop_up_manager.hpp"
#include "monetization/shop_script.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progress/game_script.hpp"
#include "progress/progress_rules.hpp"

namespace zorvane {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDragFrames = 10;

bool showing(const zv::Handle<zv::Object>& o) {
    return o && o->activeSelf();
}

zv::Vec2 toScreen(zv::Vec2 world) {
    zv::Camera* cam = zv::Camera::main();
    if (!cam) return {};
    zv::Vec3 s = cam->worldToScreenPoint({world.x, world.y, 0.0f});
    return {s.x, s.y};
}

}  // namespace

bool resultPanelShown() {
    GameManager* gm = GameManager::instance.get();
    return gm && (showing(gm->gameOverPanel) || showing(gm->gameFailed) || showing(gm->rewardCanvas));
}

// A ball can be grabbed when its circle is on.
bool ballReadyToPull() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || GameManager::gameState != GameState::Playing) return false;
    SlingShot* s = gm->slingShot.get();
    if (!s || !s->isActiveAndEnabled() || s->slingShootState != SlingshotState::Idle || !s->birdToThrow)
        return false;
    auto* c = s->birdToThrow->getComponent<zv::CircleCollider2D>();
    return c && c->isActiveAndEnabled();
}

std::vector<zv::Vec2> pullPath(zv::Vec2 shot, int frames) {
    SlingShot* s = GameManager::instance->slingShot.get();
    zv::Vec2 ball = s->birdToThrow->transform().position().xy();
    zv::Vec2 goal = s->slingShootMiddleVector.xy() + shot;
    std::vector<zv::Vec2> path;
    // The cast makes this a float division: with 10 frames, i = 3 gives 0.3, where integer
    // division would keep every point but the last on the ball. frames must be at least 1, as 0
    // would divide zero by zero.
    for (int i = 0; i <= frames; ++i)
        path.push_back(toScreen(lerp(ball, goal, static_cast<float>(i) / frames)));
    return path;
}

namespace {

// The first level's tutorial waits for its "Done" button; the player presses it before anything
// else can happen. True when it was showing and has been pressed.
bool pressTutorialDone(zv::Engine& engine) {
    if (GameManager::gameState != GameState::Start) return false;
    zv::Object* done = zv::findObject("Done");
    if (!done || !done->activeInHierarchy() || !done->getComponent<zv::Button>()) return false;
    auto* rect = done->getComponent<zv::RectTransform>();
    if (!rect) return false;
    std::array<zv::Vec2, 4> c = rect->screenCorners();
    zv::Vec2 middle = (c[0] + c[2]) * 0.5f;
    // Press and release each get a frame of their own, so the button sees them one after the
    // other.
    zv::InputFeed::pointerDown(middle);
    engine.runFrame(kFrame);
    zv::InputFeed::pointerUp(middle);
    engine.runFrame(kFrame);
    return true;
}

bool tutorialShowing() {
    if (GameManager::gameState != GameState::Start) return false;
    zv::Object* done = zv::findObject("Done");
    return done && done->activeInHierarchy();
}

// The services that outlive scenes are there when a level is entered from the level selection:
// the level's own copies remove themselves.
void createLongLivedServices() {
    for (const char* name : {"audio_manager", "ad_service"}) {
        try {
            zv::Prefab::load(name).instantiate();
        } catch (const zv::LoadError& e) {
            // A service that cannot be loaded is only logged; the run goes on without it.
            zv::Log::info(std::string("play-level: no ") + name + ": " + e.what());
        }
    }
    // The player's skins, as a run of the game shows them from its first level.
    ShopScript::loadSavedLook();
}

void throwShot(zv::Engine& engine, zv::Vec2 shot) {
    // The whole path is worked out before the press, while the ball still waits, so
    // ballReadyToPull() must hold on entry. A throw takes 12 frames, or 0.2 s: one for the press,
    // ten for the drag and one for the release.
    std::vector<zv::Vec2> path = pullPath(shot, kDragFrames);
    zv::InputFeed::pointerDown(path.front());
    engine.runFrame(kFrame);
    for (int i = 1; i <= kDragFrames; ++i) {
        zv::InputFeed::pointerMove(path[i]);
        engine.runFrame(kFrame);
    }
    zv::InputFeed::pointerUp(path.back());
    engine.runFrame(kFrame);
}

LevelRunResult collect(int level) {
    LevelRunResult r;
    r.level = level;
    r.thrown = Global::birdCount;
    r.count = Global::count;
    r.target = Global::target;
    std::string key = getLevelKey(level);
    if (zv::Prefs::isOpen() && zv::Prefs::hasKey(key)) r.stored = zv::Prefs::getInt(key);
    GameManager* gm = GameManager::instance.get();
    if (!gm) return r;
    if (showing(gm->gameOverPanel)) {
        r.result = "won";
        r.title = getPanelText(gm->txt);
        for (auto& s : gm->stars) r.stars += showing(s) ? 1 : 0;
        // With none of the animated stars showing, the star images decide, highest first: star3
        // and star1 both showing gives 3.
        if (r.stars == 0)
            r.stars = showing(gm->star3) ? 3 : showing(gm->star2) ? 2 : showing(gm->star1) ? 1 : 0;
    } else if (showing(gm->gameFailed)) {
        r.result = "lost";
        r.title = getPanelText(gm->gameFailedMsg);
    } else if (showing(gm->rewardCanvas)) {
        r.result = "offer";
        r.title = getPanelText(gm->gameFailedMsg);
    }
    return r;
}

}  // namespace

// Static fields live as long as the process, not the engine, so without this a second run would
// start with the first one's counts, flags and handles.
void resetLevelPlayState() {
    Global::reset();
    GameManager::resetStatics();
    AdScript::resetFlags();
    GameScript::isGameOver = false;
    GameScript::isReplay = false;
    PopUpManager::skipbtn.reset();
    PopUpManager::watchVideoPup.reset();
    PopUpManager::continueVideoPup.reset();
    BirdAnimations::Instance.reset();
    LevelBuildup::Instance.reset();
}

LevelRunResult playLevel(int level, const std::vector<zv::Vec2>& shots, const LevelRunOptions& options) {
    resetLevelPlayState();
    // Entered from the level selection screen: its world is the chosen one, the tutorial pending.
    std::string_view world = getWorldCode(level);
    Global::world = world.empty() ? "N" : std::string(world);
    Global::tutorialDisplaye = false;

    LevelRunResult result;
    {
        zv::Engine engine;
        if (options.onStart) options.onStart();
        createLongLivedServices();
        zv::SceneManager::loadSceneNow(getLevelSceneName(level));
        const int startFrame = zv::Time::frameCount();
        // Runs until `done`, pressing the tutorial's "Done" on the way (a few times at most, in
        // case the button does not take the tutorial away).
        int presses = 0;
        // Returns false when the timeout passes first. Each press starts a new wait with the full
        // timeout, so a wait of 20 s can stretch to about 80 s with three presses. presses is
        // captured by reference and so counts over the whole run, not per shot.
        auto settle = [&](auto done, float timeout) {
            for (;;) {
                bool reached =
                    engine.runUntil([&] { return done() || (presses < 3 && tutorialShowing()); }, timeout);
                if (!reached || done() || !pressTutorialDone(engine)) return reached;
                ++presses;
            }
        };
        for (zv::Vec2 shot : shots) {
            bool ready = settle([] { return ballReadyToPull() || resultPanelShown(); }, options.shotTimeout);
            // A result can come before the shots are used up, for example after the second of
            // four; the rest are then not thrown.
            if (!ready || resultPanelShown()) break;
            throwShot(engine, shot);
        }
        if (options.stopAfterLastShot) {
            engine.runFor(*options.stopAfterLastShot);
        } else {
            settle(resultPanelShown, options.resultTimeout);
        }
        result = collect(level);
        // Counted before onEnd, so frames the callback might run are not included.
        result.frames = zv::Time::frameCount() - startFrame;
        if (options.onEnd) options.onEnd();
    }
    // Done once the engine is gone, so that GameManager's static handles do not carry over from
    // the finished level. Global keeps its final values until the next reset.
    GameManager::resetStatics();
    return result;
}

}  // namespace zorvane

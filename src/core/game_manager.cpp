/*
 * Runs one level from the first ball to the result panel. awake collects and orders the balls,
 * start fills the panels, and update calls stateStep once per frame. A turn goes from
 * AnimateBirdToSlingshot to Playing, through the throw, to AnimateCameraToStartPosition and
 * turnDecision, which hands over the next ball or schedules the result checks. Steps are joined by
 * tween callbacks and delayed calls, with gameState telling which one is due. A reward ball
 * re-enters the same cycle with isReward set until it is thrown.
 */
#include "core/game_manager.hpp"
#include "progress/settings_panel.hpp"

#include <algorithm>
#include <cctype>

#include "core/camera_follow.hpp"
#include "core/level_sounds.hpp"
#include "core/panel_text.hpp"
#include "core/sling_shot.hpp"
#include "monetization/ad_script.hpp"
#include "monetization/pop_up_manager.hpp"
#include "monetization/rewarded_ads_loading.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/store/prefs.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/method_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

ZV_COMPONENT(GameManager, f) {
    f.field("cameraFollow", &GameManager::cameraFollow);
    f.field("slingShot", &GameManager::slingShot);
    f.field("target", &GameManager::target);
    f.field("currentLevel", &GameManager::currentLevel);
    f.field("gameOverPanel", &GameManager::gameOverPanel);
    f.field("gameFailed", &GameManager::gameFailed);
    f.field("rewardCanvas", &GameManager::rewardCanvas);
    f.field("blackBg", &GameManager::blackBg);
    f.field("levelup", &GameManager::levelup);
    f.field("menu", &GameManager::menu);
    f.field("retry", &GameManager::retry);
    f.field("failMenu", &GameManager::failMenu);
    f.field("failRetry", &GameManager::failRetry);
    f.field("pauseBtn", &GameManager::pauseBtn);
    f.field("replayBtn", &GameManager::replayBtn);
    f.field("star1", &GameManager::star1);
    f.field("star2", &GameManager::star2);
    f.field("star3", &GameManager::star3);
    f.field("star0", &GameManager::star0);
    f.field("stars", &GameManager::stars);
    f.field("txt", &GameManager::txt);
    f.field("gameFailedMsg", &GameManager::gameFailedMsg);
    f.field("levelNo", &GameManager::levelNo);
    f.field("levelNoFail", &GameManager::levelNoFail);
    f.field("skipLevelText", &GameManager::skipLevelText);
}

// Operations the panels' buttons and the tutorial's confirm button call by name.
ZV_METHODS(GameManager, m) {
    m.method("AnimateBirdToSlingshot", &GameManager::AnimateBirdToSlingshot);
    m.method("skipRewardVideo", &GameManager::skipRewardVideo);
    m.method("FailedToShowVideo", &GameManager::FailedToShowVideo);
}

namespace {

// An empty handle counts as hidden, so callers need no check of their own.
bool showing(const zv::Handle<zv::Object>& o) {
    return o && o->activeSelf();
}
void show(const zv::Handle<zv::Object>& o) {
    if (o) o->setActive(true);
}
void hide(const zv::Handle<zv::Object>& o) {
    if (o) o->setActive(false);
}

// Names compare as the platform's culture-aware comparison does for ball names: letters without
// regard to case first, then the plain byte order ("Bird (10)" before "Bird (2)").
bool nameLess(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string la(a.size(), ' '), lb(b.size(), ' ');
    std::transform(a.begin(), a.end(), la.begin(), lower);
    std::transform(b.begin(), b.end(), lb.begin(), lower);
    // Names that differ only in case are settled by bytes, "Bird" before "bird". Two names tie
    // only when they are identical.
    return la != lb ? la < lb : a < b;
}

// The camera travels ten units per second: 12 units take 1.2 s. A camera already in place still
// gets 0.1 s, so the tween has a length and the step after it follows in the same way.
float handOverDuration(float distance) {
    float d = distance / 10.0f;
    return d == 0.0f ? 0.1f : d;
}

}  // namespace

// Maps the internal level to the number the player sees: 13 becomes 1, 36 becomes 12, 113 becomes
// 13 and 224 becomes 24. Levels 1, 13 and 25 share the number 1, so the result is for display and
// reports; rules must test the internal level.
int GameManager::displayedLevelNumber(int level) {
    if (level >= 13 && level <= 24) return level - 12;
    if (level >= 25 && level <= 36) return level - 24;
    if (level >= 113 && level <= 150) return level - 100;
    if (level >= 213 && level <= 224) return level - 200;
    return level;
}

// On these levels turnDecision waits 5.5 s before checkResult and leaves out the earlier
// checkBottleCollision.
bool GameManager::hasLongResultDelay(int level) {
    return level == 9 || level == 116 || level == 118 || level == 223;
}

bool GameManager::isSpecialLevel(int level) {
    return level == 135 || level == 213;
}

// remaining is the number of balls left unthrown: two or more give 3 stars, one gives 2, none
// gives 1. Special levels give 3 whatever is left.
int GameManager::earnedStars(int level, int remaining) {
    if (remaining >= 2 || isSpecialLevel(level)) return 3;
    return remaining == 1 ? 2 : 1;
}

// This state belongs to the class and not to a single manager, so it has to be cleared explicitly.
// start fills the handles again and awake sets gameState.
void GameManager::resetStatics() {
    instance.reset();
    gameState = GameState::Start;
    blackBg2.reset();
    levelup2.reset();
    retry2.reset();
    txt2.reset();
    gameFailedMsg2.reset();
    gameFailed2.reset();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GameManager::awake() {
    AdScript::call(&AdScript::hideAdmobBanner);
    Global::rewardUsed = false;
    // Copies the level's own settings to Global, where the later result checks and other
    // components read them.
    Global::target = target;
    Global::currentLevel = currentLevel;
    gameState = GameState::Start;
    if (slingShot) {
        // The slingshot stays off until a ball has arrived; the end of the ball's tween in
        // AnimateBirdToSlingshot turns it on.
        slingShot->setEnabled(false);
        slingShot->SetSlingshotLinerenderersActive(false);
    }
    bricks.clear();
    for (zv::Object* o : zv::findObjectsWithTag("Brick")) bricks.emplace_back(o);
    std::vector<zv::Object*> balls = zv::findObjectsWithTag("Bird");
    // This order is the order of throwing, and the last name becomes the reward ball. With "Bird
    // (1)" to "Bird (4)", the first three are thrown in turn and the fourth is held back.
    std::stable_sort(balls.begin(), balls.end(),
                     [](zv::Object* a, zv::Object* b) { return nameLess(a->name(), b->name()); });
    birds.clear();
    rewardBall.reset();
    if (!balls.empty()) {
        rewardBall = balls.back();
        // Taken out before birds is filled, so the reward ball counts neither toward
        // TotalbirdCount nor toward the stars, and turnDecision does not wait for it.
        balls.pop_back();
        rewardBall->setActive(false);
    }
    for (zv::Object* b : balls) {
        birds.emplace_back(b);
        // A waiting ball has no active circle; it is switched on when the camera reaches the start
        // view during that ball's hand-over.
        if (auto* c = b->getComponent<zv::CircleCollider2D>()) c->setEnabled(false);
    }
    pigs.clear();
    for (zv::Object* o : zv::findObjectsWithTag("Pig")) pigs.emplace_back(o);
    Global::birdCount = 0;
    Global::TotalbirdCount = static_cast<int>(birds.size());
}

void GameManager::onEnable() {
    // A subscription_ of 0 means not yet subscribed. Without this test, enabling the manager again
    // would add a second handler for the same throw.
    if (slingShot && subscription_ == 0) {
        // The callback holds a handle instead of this, so a throw reported after the manager is
        // gone does nothing.
        zv::Handle<GameManager> self(this);
        subscription_ = slingShot->addBirdThrown([self] {
            if (self) self->SlingShotBirdThrown();
        });
    }
}

void GameManager::start() {
    if (gameOverPanel && gameOverPanel->parent()) {
        // The level label along the bottom edge, drawn behind the panels.
        zv::Object& label = zv::Object::create("text", gameOverPanel->parent());
        label.transform().setAsFirstSibling();
        label.transform().setLocalScale({1, 1, 1});
        auto& rect = label.addComponent<zv::RectTransform>();
        rect.anchorMin = {0.5f, 0.0f};
        rect.anchorMax = {0.5f, 0.0f};
        rect.setSize({600, 55});
        // Half of the height of 55: with a centred pivot the label's lower edge lies on the
        // parent's bottom edge.
        rect.setAnchoredPosition({0, 27.5f});
        auto& t = label.addComponent<zv::Text>();
        if (zv::Text* style = levelNo ? levelNo->getComponent<zv::Text>() : nullptr)
            t.fontStyle = style->fontStyle;
        // Light lettering with a dark shadow: the label stands on the earth below the grass, which
        // is dark brown in the forest and pale in the snow.
        t.color = {1.0f, 0.945f, 0.84f, 1.0f};
        t.shadowColor = {0.12f, 0.07f, 0.03f, 0.85f};
        t.shadowOffset = {3, -3};
        t.fontSize = 48;
        t.resizeTextForBestFit = true;
        t.resizeTextMaxSize = 48;
        t.alignment = zv::TextAnchor::LowerCenter;
        t.raycastTarget = false;
        text = &label;
    }
    instance = this;
    for (auto* panel : {gameOverPanel.get(), gameFailed.get()})
        if (panel) panel->transform().setLocalPosition({350, 0, panel->transform().localPosition().z});
    hide(blackBg);
    blackBg2 = blackBg;
    levelup2 = levelup;
    retry2 = retry;
    txt2 = txt;
    gameFailedMsg2 = gameFailedMsg;
    gameFailed2 = gameFailed;

    int level = Global::currentLevel;
    levelNum = displayedLevelNumber(level);
    setPanelText(levelNo, std::to_string(levelNum));
    setPanelText(levelNoFail, std::to_string(levelNum));
    setPanelText(text, "Level : " + std::to_string(levelNum));
    // Chosen by the internal level, not the displayed one: level 13 shows as 1 yet falls into the
    // last group, as do all levels outside 1 to 12 and 113 to 150.
    if ((level >= 1 && level <= 12) || (level >= 113 && level <= 120))
        Global::retryCount = Global::retryCount1;
    else if (level >= 121 && level <= 140)
        Global::retryCount = Global::retryCount2;
    else if (level >= 141 && level <= 150)
        Global::retryCount = Global::retryCount3;
    else
        Global::retryCount = Global::retryCount4;
    setPanelText(skipLevelText, getSkipLevelText());
    // Carries the displayed number, which several levels share, so the world's name is needed to
    // tell them apart.
    startReport = "levelStarted " + std::to_string(levelNum) + " , " + Global::world;
}

void GameManager::update() {
    // Back key: back to the level selection, unless the continue-video popup is up.
    if (zv::Input::getKeyDown(zv::Key::Escape) && !showing(PopUpManager::continueVideoPup) &&
        !SettingsPanel::takesBackKey()) {
        AdScript::call(&AdScript::hideAdmobBanner);
        // The time scale is not tied to the scene, so it is put back to 1 before leaving when the
        // pause button is hidden.
        if (!showing(pauseBtn)) zv::Time::setTimeScale(1.0f);
        zv::SceneManager::loadScene("LEVEL_SELECT_new");
    }
    const std::string& scene = zv::SceneManager::activeSceneName();
    // Only a digit straight after "LEVEL" counts: "LEVEL12" gives 12, while "LEVEL_SELECT_new" is
    // passed over because its sixth character is an underscore.
    if (scene.rfind("LEVEL", 0) == 0 && scene.size() > 5 &&
        std::isdigit(static_cast<unsigned char>(scene[5])))
        keepLevelMusic(std::atoi(scene.c_str() + 5));

    if (Global::count >= Global::target && showing(gameOverPanel)) {
        int level = Global::currentLevel;
        // These are the last levels of three of the ranges in displayedLevelNumber; their win text
        // gets its own style.
        if (level == 36 || level == 150 || level == 224) setPanelTextStyle(txt, 25, 1.0f);
        if (showing(retry) && !showing(levelup)) show(levelup);
        hide(PopUpManager::skipbtn);
    }
    // isReward lasts from the granting of the extra ball to its throw. Hiding both on each frame
    // keeps the win panel and the dark background away meanwhile, even if another call shows them.
    if (isReward) {
        hide(gameOverPanel);
        hide(blackBg);
    }
    stateStep();
}

// ---------------------------------------------------------------------------------------------
// The turn cycle

void GameManager::stateStep() {
    switch (gameState) {
        case GameState::Start:
            if (Global::currentLevel != 1) {
                AnimateBirdToSlingshot();
            } else if (Global::tutorialDisplaye) {
                // Level 1 stays in Start until tutorialDisplaye is set; then the tutorial's
                // objects are hidden and the first ball is handed over as on other levels.
                tutorAnim = zv::findObject("Tuto 2");
                tutorOkBtn = zv::findObject("Done");
                blurBG = zv::findObject("Blur_bg");
                hide(tutorAnim);
                hide(tutorOkBtn);
                hide(blurBG);
                show(pauseBtn);
                show(replayBtn);
                AnimateBirdToSlingshot();
            }
            break;
        case GameState::Playing:
            // A turn ends when nothing listed is left in the scene or when kTurnLength has passed
            // since the throw, whichever comes first.
            if (slingShot && slingShot->slingShootState == SlingshotState::BirdFlying &&
                (BricksBirdsPigsStoppedMoving() ||
                 zv::Time::timeDouble() - slingShot->timeSinceThrown > kTurnLength)) {
                slingShot->setEnabled(false);
                slingShot->SetSlingshotLinerenderersActive(false);
                AnimateCameraToStartPosition();
                // Leaving Playing keeps this case from starting the camera's return again on the
                // following frames.
                gameState = GameState::BirdMovingToSlingshot;
            }
            break;
        case GameState::RewardedBall:
            rewardedBallStep();
            break;
        case GameState::Rewared_Video_Started:
            if (AdScript::hideSkipRewardBtn && blackBg) {
                show(blackBg);
                // Moved behind all its siblings in order and so drawn over them; the later steps
                // put it back at index 1.
                blackBg->transform().setAsLastSibling();
            }
            break;
        case GameState::Rewared_Video_InCompleted:
            videoIncompleteStep();
            break;
        default:
            break;
    }
}

// Repeats while the state is RewardedBall. Without continueReward it just brings the buttons back
// and waits. Otherwise hideSkipRewardBtn separates the two rewards: set, it grants an extra ball;
// clear, it skips the level.
void GameManager::rewardedBallStep() {
    if (!AdScript::continueReward) {
        hide(PopUpManager::continueVideoPup);
        show(menu);
        show(retry);
        if (showing(gameFailed)) {
            show(failMenu);
            show(failRetry);
        }
    } else if (AdScript::hideSkipRewardBtn) {
        hide(gameOverPanel);
        hide(blackBg);
        if (blackBg) blackBg->transform().setSiblingIndex(1);
        hide(rewardCanvas);
        isReward = true;
        show(pauseBtn);
        show(replayBtn);
        // Has to be called while gameState is still RewardedBall, since that is how the hand-over
        // knows to show the reward ball. It then changes the state, which ends this step.
        AnimateBirdToSlingshot();
    } else {
        // The level was skipped by reward: one star, and on to the next level.
        if (zv::Prefs::isOpen()) zv::Prefs::setInt(getLevelKey(Global::currentLevel), 1);
        zv::SceneManager::loadScene(getLevelSceneName(Global::currentLevel + 1));
    }
}

// Runs on each frame of its state, so gameOver and failedSkippedScheduled_ make sure that the
// delayed follow-up is scheduled once. A visible reward ball means the extra ball was already
// granted, and nothing is scheduled.
void GameManager::videoIncompleteStep() {
    if (AdScript::hideSkipRewardBtn) {
        if (showing(rewardBall) || gameOver) return;
        gameOver = true;
        // The offer's text is hidden with its panel once the video was asked for: only the words
        // are skipped then, never the failed panel that follows.
        if (zv::Object* message = zv::findWithTag("rewardTxt")) setPanelText(message, "Ad Failed To Show...");
        if (blackBg) blackBg->transform().setSiblingIndex(1);
        invoke("FailedToShowVideo", 1.5f, [this] { FailedToShowVideo(); });
    } else if (!showing(rewardBall) && !failedSkippedScheduled_) {
        failedSkippedScheduled_ = true;
        invoke("FailedSkipped", 2.0f, [this] { FailedSkipped(); });
    }
}

// The reward ball takes precedence while isReward is set. The result is null when the index is
// outside birds or the ball no longer exists, so callers must check it.
zv::Object* GameManager::ballInHand() const {
    if (isReward) return rewardBall.get();
    if (currentBirdIndex < 0 || currentBirdIndex >= static_cast<int>(birds.size())) return nullptr;
    return birds[static_cast<size_t>(currentBirdIndex)].get();
}

// Starts two independent tweens: the camera's return, which switches on the ball's circle, and the
// ball's move, which switches on the slingshot. Either may finish first, and the ball can be
// thrown in the normal way once both are done.
void GameManager::AnimateBirdToSlingshot() {
    if (Global::count >= target) {
        // Already won: the next ball stays where it is, hidden, and the slingshot stays off.
        if (slingShot) slingShot->setEnabled(false);
        if (zv::Object* ball = ballInHand())
            if (auto* sr = ball->getComponent<zv::SpriteRenderer>()) sr->setEnabled(false);
        if (slingShot) slingShot->SetSlingshotLinerenderersActive(false);
        return;
    }
    zv::Handle<GameManager> self(this);
    if (cameraFollow) {
        zv::Object& cam = cameraFollow->object();
        zv::Vec3 start = cameraFollow->startingPosition;
        float duration = handOverDuration(distance(cam.transform().position().xy(), start.xy()));
        zv::Tween::move(cam, start, duration).setEase(zv::Ease::Linear).onComplete([self] {
            if (!self) return;
            // Marked as used when the camera arrives, not when the video ends; from then on
            // checkResult and checkBottleCollision make no further offer.
            if (self->isReward) Global::rewardUsed = true;
            if (zv::Object* ball = self->ballInHand())
                if (auto* c = ball->getComponent<zv::CircleCollider2D>()) c->setEnabled(true);
        });
    }
    zv::Object* ball = nullptr;
    // Must be tested before gameState is overwritten below, because the state selects the reward
    // ball here.
    if (gameState == GameState::RewardedBall) {
        ball = rewardBall.get();
        show(rewardBall);
        isReward = true;
        hide(gameOverPanel);
        hide(blackBg);
    } else {
        ball = ballInHand();
    }
    gameState = GameState::BirdMovingToSlingshot;
    if (!ball || !slingShot || !slingShot->birdWaitPosition) return;
    zv::Vec3 b = ball->transform().position();
    zv::Vec3 w = slingShot->birdWaitPosition->transform().position();
    // The ball's own coordinates are divided by 10 before the distance is taken.
    float duration = distance(b.xy() / 10.0f, w.xy()) / 10.0f;
    zv::Handle<zv::Object> ballHandle(ball);
    zv::Tween::move(*ball, w, duration).setEase(zv::Ease::Linear).onComplete([self, ballHandle] {
        if (!self || !ballHandle) return;
        // Cleared at each hand-over, so checkBottleCollision judges the last ball and not an
        // earlier one.
        Global::isBottleCollission = false;
        gameState = GameState::Playing;
        if (SlingShot* s = self->slingShot.get()) {
            s->setEnabled(true);
            s->birdToThrow = ballHandle;
            // Idle is needed along with Playing: were the slingshot still in BirdFlying, stateStep
            // would measure the time since the previous throw and end the new turn at once.
            s->slingShootState = SlingshotState::Idle;
        }
    });
}

void GameManager::AnimateCameraToStartPosition() {
    if (!cameraFollow) return;
    zv::Object& cam = cameraFollow->object();
    zv::Vec3 start = cameraFollow->startingPosition;
    float duration = handOverDuration(distance(cam.transform().position().xy(), start.xy()));
    // A win is shown while the camera is still on its way. turnDecision then finds the panel open
    // and schedules no second result.
    if (Global::count >= Global::target && !showing(gameOverPanel)) presentWin();
    // turnDecision is reached through this tween alone, so the turn cycle depends on cameraFollow
    // being set.
    zv::Handle<GameManager> self(this);
    zv::Tween::move(cam, start, duration).setEase(zv::Ease::Linear).onComplete([self] {
        if (self) self->turnDecision();
    });
}

void GameManager::turnDecision() {
    // Once the tween no longer holds the camera, CameraFollow would move it back to a ball that
    // still exists, so following ends here.
    if (cameraFollow) cameraFollow->isFollowing = false;
    int level = Global::currentLevel;
    // Won and Lost depend on the targets and balls left in the scene; whether the player sees
    // success or failure is decided later by checkResult from Global::count.
    if (AllPigsAreDestroyed()) {
        gameState = GameState::Won;
        if (!showing(gameOverPanel))
            invoke("checkResult", hasLongResultDelay(level) ? 5.5f : 3.0f, [this] { checkResult(); });
    } else if (currentBirdIndex == static_cast<int>(birds.size()) - 1) {
        // No ball is left. After 3 s checkBottleCollision can already show the failure if the last
        // ball touched no bottle; checkResult follows at 5 s for the remaining cases and leaves an
        // open failure panel alone.
        gameState = GameState::Lost;
        if (showing(gameOverPanel)) return;
        if (hasLongResultDelay(level)) {
            invoke("checkResult", 5.5f, [this] { checkResult(); });
        } else {
            invoke("checkBottleCollision", 3.0f, [this] { checkBottleCollision(); });
            invoke("checkResult", 5.0f, [this] { checkResult(); });
        }
    } else {
        if (slingShot) slingShot->slingShootState = SlingshotState::Idle;
        ++currentBirdIndex;
        AnimateBirdToSlingshot();
    }
}

// True once every brick, ball and pig in the lists is gone. It tests existence, not speed, so a
// single waiting ball keeps it false and the turn then ends by time.
bool GameManager::BricksBirdsPigsStoppedMoving() const {
    for (const auto* list : {&bricks, &birds, &pigs})
        for (const auto& o : *list)
            if (o) return false;
    return true;
}

// An empty list counts as destroyed, so a level without "Pig" objects takes the won branch after
// its first turn.
bool GameManager::AllPigsAreDestroyed() const {
    return std::none_of(pigs.begin(), pigs.end(), [](const zv::Handle<zv::Object>& p) { return bool(p); });
}

// Gives the camera the thrown ball. Clearing isReward lets checkResult work again, and the index
// stays unchanged, so a reward ball thrown after the last regular one leads to a final decision
// instead of another hand-over.
void GameManager::SlingShotBirdThrown() {
    zv::Handle<zv::Object> ball;
    if (isReward) {
        ball = rewardBall;
        isReward = false;
    } else if (currentBirdIndex >= 0 && currentBirdIndex < static_cast<int>(birds.size())) {
        ball = birds[static_cast<size_t>(currentBirdIndex)];
    }
    if (cameraFollow) {
        cameraFollow->birdToFollow = ball;
        cameraFollow->isFollowing = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Results

void GameManager::saveStars(int earned) {
    if (zv::Prefs::isOpen()) updateLevelStars(Global::currentLevel, earned);
}

void GameManager::presentWin() {
    show(gameOverPanel);
    fireBaseCallComplete();
    show(blackBg);
    hide(pauseBtn);
    hide(replayBtn);
    setPanelText(txt, "Level Cleared ");
    // With 4 balls, a birdCount of 2 leaves 2 and earns 3 stars, 3 leaves 1 and earns 2, and 4
    // leaves none and earns 1.
    int earned = earnedStars(Global::currentLevel, static_cast<int>(birds.size()) - Global::birdCount);
    saveStars(earned);
    ShowStars(earned);
}

void GameManager::presentFailure(bool playSound) {
    show(gameFailed);
    fireBaseCallFail();
    show(blackBg);
    show(star0);
    if (playSound) playLevelSound(LevelSound::LevFail);
}

void GameManager::checkResult() {
    // A granted reward ball is still to be thrown, so a check scheduled earlier must not close the
    // level.
    if (isReward) return;
    int level = Global::currentLevel;
    if (Global::count < Global::target) {
        setPanelText(gameFailedMsg, getLevelFailedText());
        // The video is offered when one is loaded, none was used on this level, the level is not
        // special and at most two hits are missing: with a target of 5, a count of 3 gets the
        // offer and a count of 2 fails directly.
        if (!showing(gameFailed) && !Global::rewardUsed && AdScript::rewardLoaded && !isSpecialLevel(level) &&
            Global::target - Global::count <= 2) {
            show(rewardCanvas);
        } else {
            if (showing(gameFailed)) return;
            presentFailure(true);
        }
        hide(pauseBtn);
        hide(replayBtn);
        return;
    }
    show(gameOverPanel);
    fireBaseCallComplete();
    show(blackBg);
    hide(pauseBtn);
    hide(replayBtn);
    setPanelText(txt, getLevelClearedText());
    int remaining = static_cast<int>(birds.size()) - Global::birdCount;
    saveStars(remaining >= 2 ? 3 : remaining == 1 ? 2 : 1);
    show(remaining >= 2 ? star3 : remaining == 1 ? star2 : star1);
}

// The early check after the last ball. If a bottle was touched it leaves the outcome to
// checkResult; otherwise it makes the offer or shows the failure without waiting longer. An offer
// already on screen is not made again.
void GameManager::checkBottleCollision() {
    if (Global::isBottleCollission) return;
    setPanelText(gameFailedMsg, getLevelFailedText());
    if (!showing(gameFailed) && !showing(rewardCanvas) && AdScript::rewardLoaded && !Global::rewardUsed &&
        !isSpecialLevel(Global::currentLevel) && Global::target - Global::count <= 2) {
        show(rewardCanvas);
        hide(pauseBtn);
        hide(replayBtn);
        return;
    }
    if (showing(gameFailed)) return;
    presentFailure(true);
    hide(pauseBtn);
    hide(replayBtn);
}

// Turns the offer down and goes to the failure panel. If that panel is already up, only the offer
// is closed, so the sound is not repeated.
void GameManager::skipRewardVideo() {
    hide(rewardCanvas);
    if (showing(gameFailed)) return;
    presentFailure(true);
    hide(pauseBtn);
    hide(replayBtn);
}

// Unlike presentFailure it plays no sound and leaves star0 alone. The background goes to index 1
// so that siblings after it are drawn on top, and the offer closes in either case.
void GameManager::FailedToShowVideo() {
    if (!showing(gameFailed)) {
        show(gameFailed);
        fireBaseCallFail();
        show(blackBg);
        if (blackBg) blackBg->transform().setSiblingIndex(1);
    }
    hide(rewardCanvas);
}

void GameManager::FailedSkipped() {
    hide(PopUpManager::skipbtn);
    hide(PopUpManager::watchVideoPup);
    // Leaving the incomplete state stops videoIncompleteStep from being called on further frames.
    gameState = GameState::Playing;
    if (RewardedAdsLoading* loader = RewardedAdsLoading::instance.get()) show(loader->closeBtn);
}

// Shows at most as many stars as the list holds. An empty entry is skipped but keeps its place in
// the timing.
void GameManager::ShowStars(int count) {
    zv::Log::info("Show Stars" + std::to_string(count));
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i) {
        zv::Object* star = stars[static_cast<size_t>(i)].get();
        if (!star) continue;
        star->setActive(true);
        float fi = static_cast<float>(i);
        // from() makes the star fall from 1000 to its own height. The falls start at 1.5, 1.8 and
        // 2.1 s, the growth from zero at 1.5, 1.9 and 2.3 s.
        zv::Tween::localMoveY(*star, 1000.0f, 0.5f)
            .from()
            .setDelay(1.5f + 0.3f * fi)
            .setEase(zv::Ease::OutBounce);
        zv::Tween::scale(*star, 0.0f, 0.5f).from().setDelay(1.5f + 0.4f * fi).setEase(zv::Ease::OutBounce);
    }
}

// Shares onceCalled with fireBaseCallFail, so the first outcome is the one kept: a win after a
// recorded failure does not replace it.
void GameManager::fireBaseCallComplete() {
    if (onceCalled) return;
    onceCalled = true;
    outcomeReport = "levelPassed " + std::to_string(levelNum) + " , " + Global::world;
}

void GameManager::fireBaseCallFail() {
    if (onceCalled) return;
    onceCalled = true;
    outcomeReport = "levelFailed " + std::to_string(levelNum) + " , " + Global::world;
}

}  // namespace zorvane

#pragma once
// The level's referee and stage manager, one per level scene. When created it collects the balls,
// bottles and blocks; then it runs the turn cycle: hand the next ball to the slingshot, let the
// player throw, end the turn 3 s after the release (or once everything is gone), bring the camera
// back and decide: next ball, Won or Lost. It presents the result (panels, stars, the extra-ball
// offer), keeps the level music in step with the sound switch and handles the back key.
//
// Bottles and the advertisement side reach it through the static fields below, without a reference.

#include <string>
#include <vector>

#include "core/global.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"

namespace zorvane {

class CameraFollow;
class SlingShot;

class GameManager : public zv::Component {
public:
    // Set in the scene.
    zv::Handle<CameraFollow> cameraFollow;   ///< the camera's follow component (holds the start view)
    zv::Handle<SlingShot> slingShot;         ///< the level's slingshot
    int target = 0;                          ///< bottles that must reach the ground to win
    int currentLevel = 0;                    ///< this scene's level number
    zv::Handle<zv::Object> gameOverPanel;    ///< the level-cleared panel
    zv::Handle<zv::Object> gameFailed;       ///< the level-failed panel
    zv::Handle<zv::Object> rewardCanvas;     ///< the extra-ball offer panel
    zv::Handle<zv::Object> blackBg;          ///< full-screen dimmer behind the panels
    zv::Handle<zv::Object> levelup;          ///< next-level button of the cleared panel
    zv::Handle<zv::Object> menu;             ///< main-menu button of the cleared panel
    zv::Handle<zv::Object> retry;            ///< retry button of the cleared panel
    zv::Handle<zv::Object> failMenu;         ///< main-menu button of the failed panel
    zv::Handle<zv::Object> failRetry;        ///< retry button of the failed panel
    zv::Handle<zv::Object> pauseBtn;         ///< in-level pause button
    zv::Handle<zv::Object> replayBtn;        ///< in-level replay button
    zv::Handle<zv::Object> star1, star2, star3;  ///< one-, two-, three-star images of the cleared panel
    zv::Handle<zv::Object> star0;            ///< zero-star image of the failed panel
    std::vector<zv::Handle<zv::Object>> stars;   ///< the 3 stars animated by ShowStars
    zv::Handle<zv::Object> txt;              ///< title text of the cleared panel
    zv::Handle<zv::Object> gameFailedMsg;    ///< title text of the failed panel
    zv::Handle<zv::Object> levelNo;          ///< level number on the cleared panel
    zv::Handle<zv::Object> levelNoFail;      ///< level number on the failed panel
    zv::Handle<zv::Object> skipLevelText;    ///< label of the skip-level button

    // Set while running.
    std::vector<zv::Handle<zv::Object>> bricks;  ///< objects tagged "Brick" at creation
    std::vector<zv::Handle<zv::Object>> birds;   ///< the regular balls, sorted by name
    std::vector<zv::Handle<zv::Object>> pigs;    ///< objects tagged "Pig" at creation
    zv::Handle<zv::Object> rewardBall;           ///< the extra ball (last "Bird" by name), hidden until granted
    int currentBirdIndex = 0;                    ///< index in birds of the ball in play
    bool isReward = false;                       ///< the ball coming up or waiting is the extra ball
    int levelNum = 0;                            ///< the level number as shown to the player
    zv::Handle<zv::Object> text;                 ///< the "Level : N" label made on the first frame
    zv::Handle<zv::Object> tutorAnim, tutorOkBtn, blurBG;  ///< first-level tutorial pieces
    bool gameOver = false;                       ///< the failed-advertisement fallback is scheduled
    bool onceCalled = false;                     ///< the level outcome has been reported
    std::string startReport;                     ///< "levelStarted N , W", composed on the first frame
    std::string outcomeReport;                   ///< "levelPassed N , W" or "levelFailed N , W", once

    // Shared with bottles and the advertisement side.
    static inline zv::Handle<GameManager> instance;  ///< the level's controller, set on its first frame
    static inline GameState gameState = GameState::Start;
    static inline zv::Handle<zv::Object> blackBg2, levelup2, retry2, txt2, gameFailedMsg2, gameFailed2;

    /// Seconds after the release that a turn lasts while unthrown balls remain.
    static constexpr float kTurnLength = 3.0f;

    /// The number shown for level `level`: 13–24 → −12, 25–36 → −24, 113–150 → −100,
    /// 213–224 → −200, anything else unchanged.
    static int displayedLevelNumber(int level);
    /// Levels 9, 116, 118 and 223 wait 5.5 s before their result check.
    static bool hasLongResultDelay(int level);
    /// Levels 135 and 213: never offered the extra ball, and a win always earns 3 stars.
    static bool isSpecialLevel(int level);
    /// The stars a win earns with `remaining` regular balls left (special levels: always 3).
    static int earnedStars(int level, int remaining);
    /// Restores the shared fields to their program-start values (tests, the headless runner).
    static void resetStatics();

    /// Brings the next ball to the slingshot and the camera to the start view.
    void AnimateBirdToSlingshot();
    /// Brings the camera back after a turn; the turn decision follows its arrival.
    void AnimateCameraToStartPosition();
    /// The extra-ball advertisement failed after it was offered: the failed panel.
    void FailedToShowVideo();
    /// The skip-level advertisement did not pay out: back to Playing.
    void FailedSkipped();
    /// The player declined the extra ball: the failed panel.
    void skipRewardVideo();
    /// The delayed result check after the last turn.
    void checkResult();
    /// The early loss check 3 s after the last regular ball's turn.
    void checkBottleCollision();
    /// Shows and animates the first `count` entries of stars.
    void ShowStars(int count);
    /// Reports the level as passed (once per level run, with either report).
    void fireBaseCallComplete();
    /// Reports the level as failed (once per level run, with either report).
    void fireBaseCallFail();
    /// True once every listed ball, bottle and block has been destroyed.
    bool BricksBirdsPigsStoppedMoving() const;
    /// True once every listed bottle has been destroyed (an empty list counts as destroyed).
    bool AllPigsAreDestroyed() const;
    /// The slingshot threw a ball: the camera follows it.
    void SlingShotBirdThrown();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void stateStep();
    void rewardedBallStep();
    void videoIncompleteStep();
    void turnDecision();
    void presentWin();
    void presentFailure(bool playSound);
    void saveStars(int earned);
    zv::Object* ballInHand() const;

    int subscription_ = 0;
    bool failedSkippedScheduled_ = false;
};

}  // namespace zorvane

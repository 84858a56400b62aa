#pragma once
// The game-wide record that outlives scenes, the physics tuning constants and the level-play
// enumerations. Everything here is plain static data read and written directly on the main thread.

#include <string>
#include <vector>

#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class Explodable;

/// The level run state, compared and stored by number.
enum class GameState : int {
    Start = 0,
    BirdMovingToSlingshot = 1,
    Playing = 2,
    Won = 3,
    Lost = 4,
    RewardedBall = 5,
    skipLevelReward = 6,
    Rewared_Video_Started = 7,
    SkipRewared_Video_Started = 8,
    Rewared_Video_InCompleted = 9,
    SkipRewared_Video_InCompleted = 10,
};

/// State of one ball.
enum class BirdState : int { BeforeThrown = 0, Thrown = 1 };

/// State of the slingshot.
enum class SlingshotState : int { Idle = 0, UserPulling = 1, BirdFlying = 2 };

/// The game-wide record: values written in one scene are seen in the next. `reset()` restores the
/// program-start values (tests call it between cases).
struct Global {
    // The level run.
    static inline int currentLevel = 0;       ///< level number being played
    static inline int target = 0;             ///< bottles that must reach the ground to win
    static inline int count = 0;              ///< bottles counted as down in this level run
    static inline int birdCount = 0;          ///< balls thrown in this level run
    static inline int TotalbirdCount = 0;     ///< regular balls available in this level run
    /// Bottles already counted in `count` (weak: an entry reads empty once its bottle is gone).
    static inline std::vector<zv::Handle<zv::Object>> botList;
    /// Shatter components whose fragments are still to be cleared away.
    static inline std::vector<zv::Handle<Explodable>> brokenBotList;
    static inline bool rewardUsed = false;          ///< the extra ball of this run has been used
    static inline bool isBottleCollission = false;  ///< a bottle fell since the current ball came up
    static inline std::string world = "N";          ///< world code of the chosen world
    static inline bool tutorialDisplaye = false;    ///< level 1 starts without its tutorial overlay
    static inline bool fromLevelSelection = false;  ///< the menu was entered from a level or the selection

    // Advertisement pacing and rewarded flows.
    static inline int retryCount = 0;
    static inline int retryCount1 = 3;
    static inline int retryCount2 = 3;
    static inline int retryCount3 = 2;
    static inline int retryCount4 = 2;
    static inline int noOfTries = 0;
    static inline float AdInterval = 60.0f;
    static inline float AdGap1 = 60.0f;
    static inline float AdGap2 = 55.0f;
    static inline float AdGap3 = 50.0f;
    static inline float AdGap4 = 50.0f;
    static inline float const1 = 30.0f;
    static inline float backFillAdGapToContinue = 180.0f;
    static inline float lastAdDisplayTime = 0.0f;  ///< seconds of game time
    static inline bool isSkipActive = false;
    static inline bool isContinuePopActive = false;
    static inline bool isRewardVidAvail = false;
    static inline bool isFirstTime = true;
    static inline bool isLaunchAdDisplayed = false;
    static inline bool isEditor = false;

    /// Restores every field to its program-start value.
    static void reset();
};

/// Physics tuning constants shared by the ball and the slingshot.
struct GameVariables {
    static constexpr float MinVelocity = 0.09f;                ///< squared speed at or below: at rest
    static constexpr float BirdColliderRadiusNormal = 0.86f;   ///< ball circle radius in flight
    static constexpr float BirdColliderRadiusBig = 4.5f;       ///< while waiting: easy to grab
    static constexpr float BirdColliderRadiusZero = 0.0f;      ///< while being pulled
};

}  // namespace zorvane

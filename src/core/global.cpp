/*
 * Puts the record shared between scenes back to its declared starting values, so that one level
 * run does not inherit counts, lists or flags from the run before. Each value stands both here and
 * in global.hpp, so a changed default must change in both.
 */
#include "core/global.hpp"

namespace zorvane {

void Global::reset() {
    currentLevel = 0;
    target = 0;
    count = 0;
    birdCount = 0;
    TotalbirdCount = 0;
    botList.clear();
    brokenBotList.clear();
    rewardUsed = false;
    isBottleCollission = false;
    world.assign(1, 'N');  // assign: GCC 12 warns falsely on operator= of a literal here
    tutorialDisplaye = false;
    fromLevelSelection = false;
    retryCount = 0;
    retryCount1 = 3;
    retryCount2 = 3;
    retryCount3 = 2;
    retryCount4 = 2;
    noOfTries = 0;
    AdInterval = 60.0f;
    AdGap1 = 60.0f;
    AdGap2 = 55.0f;
    AdGap3 = 50.0f;
    AdGap4 = 50.0f;
    const1 = 30.0f;
    backFillAdGapToContinue = 180.0f;
    lastAdDisplayTime = 0.0f;
    isSkipActive = false;
    isContinuePopActive = false;
    isRewardVidAvail = false;
    isFirstTime = true;
    isLaunchAdDisplayed = false;
    isEditor = false;
}

}  // namespace zorvane

#pragma once
// A plain record of advertising pacing values. Nothing creates, fills or reads it yet: the pacing
// in use comes from Global's start values.

namespace zorvane {

struct GameConfig {
    int adGap1 = 60, adGap2 = 55, adGap3 = 50, adGap4 = 50;  ///< seconds between level-range ads
    float const1 = 30;                                       ///< added for level 1 after a launch ad
    int retryCount1 = 3, retryCount2 = 3, retryCount3 = 2, retryCount4 = 2;  ///< try budgets
    bool backFillAds = false;           ///< the back-fill continue offer is on
    int bannerLevel = 0;                ///< first level with a banner
    int backFillAdGap = 0;              ///< seconds
    int backFillAdGapToContinue = 180;  ///< seconds
};

}  // namespace zorvane

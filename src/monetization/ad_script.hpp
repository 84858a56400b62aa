#pragma once
// The ad service's reward flags, as level play reads them. The ad service itself (loading and
// showing advertisements, banners) is built by the monetization work, which fills these flags in
// from its advertisement events; until then they keep their program-start values.

namespace zorvane {

class AdScript {
public:
    /// The extra-ball flow is under way (true) rather than the skip-level flow (false).
    static inline bool hideSkipRewardBtn = false;
    /// The rewarded advertisement paid out for the flow that is under way.
    static inline bool continueReward = false;
    /// A rewarded advertisement is loaded and can be offered.
    static inline bool rewardLoaded = false;

    /// Restores the program-start values (tests and the headless runner between attempts).
    static void resetFlags() {
        hideSkipRewardBtn = false;
        continueReward = false;
        rewardLoaded = false;
    }
};

}  // namespace zorvane

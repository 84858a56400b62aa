#pragma once
// What the network knows of one advertisement object: its unit, its state and where its events go.
// Shared between the object game code holds and the network; backends see only this.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads/ad_types.hpp"

namespace zv {

/// An event the network delivers to an advertisement object.
enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed, Paid };

struct AdUnit {
    enum class State { Empty, Loading, Loaded, Showing };

    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    BannerSize size = BannerSize::Standard;  ///< banners only
    AdPosition position = AdPosition::Top;   ///< banners only
    State state = State::Empty;
    bool shown = false;        ///< banners: show() was called last (not hide())
    std::uint64_t ticket = 0;  ///< counts loads; an answer to an older load is dropped
    /// Where delivered events go (the object game code holds); empty once that object is gone.
    std::function<void(AdEvent, const AdError*)> sink;
};

}  // namespace zv

#pragma once
// Plain types of the ad layer: formats, banner sizes and places, errors and the adapter map.

#include <string>
#include <utility>
#include <vector>

namespace zv {

/// What kind of advertisement a unit serves.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// A banner view's size: the standard strip or the medium rectangle.
enum class BannerSize { Standard, MediumRectangle };

/// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Screen orientation an app-open advertisement is laid out for.
enum class AdOrientation { LandscapeLeft };

/// Why a load or a show failed.
struct AdError {
    std::string message;  ///< a sentence for the log: "no fill for 'zorvane/interstitial/test'"
};

/// Adapter readiness reported when the network has started: name and state (0 not ready, 1 ready),
/// in the network's order.
using AdapterStatusMap = std::vector<std::pair<std::string, int>>;

/// The name of a format as unit identifiers and script files write it ("rewarded-interstitial").
const char* adFormatName(AdFormat format);

}  // namespace zv

#pragma once
// The words of the house advertisements. The platform knows them in English; the game hands in a
// provider that gives them in the player's language, asked each time a creative is put up, so a
// change of language shows in the next advertisement.

#include <functional>
#include <string>

namespace zv {

enum class HouseText {
    ForestTitle,
    ForestBody,
    ForestBanner,
    DesertTitle,
    DesertBody,
    DesertBanner,
    SnowTitle,
    SnowBody,
    SnowBanner,
    TipTitle,
    TipBody,
    TipBanner,
    VideoTitle,  ///< a rewarded video while it runs
    VideoBody,
    VideoWarning,    ///< closing now loses the reward
    VideoDoneTitle,  ///< the countdown has ended
    VideoDoneBody,
    AdTag,  ///< the small label that marks every advertisement
};

/// Returns a house advertisement's words, or an empty string to keep the English ones.
using HouseCopy = std::function<std::string(HouseText)>;

/// Sets the provider (none: English).
void setHouseAdCopy(HouseCopy copy);
/// The words for `id`: the provider's when it gives any, else English.
std::string houseAdText(HouseText id);

}  // namespace zv

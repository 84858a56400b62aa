#pragma once
// The game's message catalogue: every player-facing text that the code sets, in thirteen
// languages, held in one table. The language is the device's system language, read anew on each
// fetch: a change of device language shows in the next text fetched. Main thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/system_language.hpp"

namespace zorvane {

/// The texts come in the first thirteen system languages, English to Chinese; English is the
/// fallback for every other language.
inline constexpr std::size_t kTextLanguageCount = 13;

/// One message of the catalogue, named after the getter that fetches it.
enum class MessageId {
    LevelCleared,            ///< getLevelClearedText (the plain message, without the world-end rule)
    LevelFailed,             ///< getLevelFailedText
    ForestWorldCompleted,    ///< forestWorldCompletedText
    DesertWorldCompleted,    ///< desertWorldCompletedText
    SnowWorldCompleted,      ///< snowWorldCompletedText
    Reward,                  ///< getRewardText
    SkipLevel,               ///< getSkipLevelText
    WatchToContinue,         ///< getText (the continue offer)
    HowToPlay,               ///< gettext (the how-to-play caption)
    NatureWorldTop,          ///< getNatureWorldTopText
    DesertWorldTop,          ///< getDesertWorldTopText
    SnowyWorldTop,           ///< getSnowyWorldTopText
    World,                   ///< getWorldText
    Exit,                    ///< getExitText
    AreYouSure,              ///< getAreYouSureText
    RateUs,                  ///< getRateUsText
    RateUsDescription,       ///< getRateUsDescriptionText
    Okay,                    ///< getOkayText
    Later,                   ///< getLaterText
    WorldLocked,             ///< getWorldLockedText
    WorldLockedDescription,  ///< getWorldLockedDescriptionText
    SnowLockedDescription,   ///< getSnowLockedDescriptionText
    ShareCopy,               ///< getShareCopyText (share panel: copy to the clipboard)
    ShareEmail,              ///< getShareEmailText (share panel: send by e-mail)
    ShareStorePage,          ///< getShareStorePageText (share panel: open the store page)
    ShareCopied,             ///< getShareCopiedText (share panel: the text is on the clipboard)
    ShopTitle,               ///< getShopTitleText (the shop screen's title)
    ShopBalls,               ///< getShopBallsText (the shop's ball row)
    ShopCans,                ///< getShopCansText (the shop's can row)
    ShopSlingshots,          ///< getShopSlingshotsText (the shop's slingshot row)
    ShopLoading,             ///< getShopLoadingText (a video for an unlock is on its way)
    ShopUnlocked,            ///< getShopUnlockedText (an unlock succeeded)
    ShopFailed,              ///< getShopFailedText (the unlock video failed or was closed early)
    Settings,                ///< getSettingsText (settings panel: its title)
    MusicVolume,             ///< getMusicVolumeText (settings panel: the music volume)
    EffectsVolume,           ///< getEffectsVolumeText (settings panel: the effects volume)
    Language,                ///< getLanguageText (settings panel: the language choice)
    SystemLanguageChoice,    ///< getSystemLanguageText (settings panel: follow the desktop's language)
    Fullscreen,              ///< getFullscreenText (settings panel: the fullscreen switch)
    Reminder,                ///< getReminderText (settings panel: the daily reminder switch)
    HouseForestTitle,        ///< house ads: the forest card's title
    HouseForestBody,         ///< house ads: the forest card's words
    HouseForestBanner,       ///< house ads: the forest strip
    HouseDesertTitle,        ///< house ads: the desert card's title
    HouseDesertBody,         ///< house ads: the desert card's words
    HouseDesertBanner,       ///< house ads: the desert strip
    HouseSnowTitle,          ///< house ads: the snow card's title
    HouseSnowBody,           ///< house ads: the snow card's words
    HouseSnowBanner,         ///< house ads: the snow strip
    HouseTipTitle,           ///< house ads: the playing tip's title
    HouseTipBody,            ///< house ads: the playing tip
    HouseTipBanner,          ///< house ads: the playing tip's strip
    HouseVideoTitle,         ///< house ads: a rewarded video while it runs
    HouseVideoBody,          ///< house ads: the video's words while it runs
    HouseVideoWarning,       ///< house ads: closing the video now loses the reward
    HouseVideoDoneTitle,     ///< house ads: the video's countdown has ended
    HouseVideoDoneBody,      ///< house ads: the reward is earned
    HouseAdTag,              ///< house ads: the label that marks every advertisement
};

/// Number of values of `MessageId`.
inline constexpr std::size_t kMessageCount = 58;

// ---- Languages ----
/// Tells whether the texts come in `language` (one of the thirteen).
bool hasTexts(zv::SystemLanguage language);
/// Returns the current system language when the texts come in it; nullopt otherwise.
std::optional<zv::SystemLanguage> currentTextLanguage();

// ---- Messages ----
/// Returns a message in one language, in English for a language outside the thirteen (a view into
/// static storage).
std::string_view message(MessageId id, zv::SystemLanguage language);
/// Returns a message in the current system language, in English for any language outside the thirteen.
std::string localized(MessageId id);

}  // namespace zorvane

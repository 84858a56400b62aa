/*
 * Gives each message a getter of its own, which passes a fixed MessageId to localized(). The
 * language is read anew in each call, so a getter called after a language change returns the new
 * words. getLevelClearedText() is the exception to the plain pattern, since it also depends on
 * Global::currentLevel. localizedTextNamed() finds some of the getters by their name as a string,
 * for labels described in scene files.
 */
#include "text/localized_texts.hpp"

#include "core/global.hpp"
#include "text/messages.hpp"

namespace zorvane {

// The level number must still be that of the level just won when this is called. Level 224 gives
// the desert message, while 223 falls through to the common title.
std::string getLevelClearedText() {
    // The last level of each world shows that world's message instead, whatever the language.
    if (Global::currentLevel == 150) return forestWorldCompletedText();
    if (Global::currentLevel == 224) return desertWorldCompletedText();
    if (Global::currentLevel == 36) return snowWorldCompletedText();
    return localized(MessageId::LevelCleared);
}

// clang-format off
std::string getLevelFailedText() { return localized(MessageId::LevelFailed); }
// The three world messages can also be asked for directly, without looking at the current level.
std::string forestWorldCompletedText() { return localized(MessageId::ForestWorldCompleted); }
std::string desertWorldCompletedText() { return localized(MessageId::DesertWorldCompleted); }
std::string snowWorldCompletedText() { return localized(MessageId::SnowWorldCompleted); }

std::string getRewardText() { return localized(MessageId::Reward); }
std::string getSkipLevelText() { return localized(MessageId::SkipLevel); }
// The name does not show it, but this is the label of the offer to watch a video and play on.
std::string getText() { return localized(MessageId::WatchToContinue); }

// The text ends in a blank in all languages, so code that compares or joins it has to allow for
// that.
std::string gettext() { return localized(MessageId::HowToPlay); }

std::string getNatureWorldTopText() { return localized(MessageId::NatureWorldTop); }
std::string getDesertWorldTopText() { return localized(MessageId::DesertWorldTop); }
std::string getSnowyWorldTopText() { return localized(MessageId::SnowyWorldTop); }
// One word shared by the three world cards, each of which has a top line of its own.
std::string getWorldText() { return localized(MessageId::World); }
std::string getExitText() { return localized(MessageId::Exit); }
std::string getAreYouSureText() { return localized(MessageId::AreYouSure); }
std::string getRateUsText() { return localized(MessageId::RateUs); }
std::string getRateUsDescriptionText() { return localized(MessageId::RateUsDescription); }
std::string getOkayText() { return localized(MessageId::Okay); }
std::string getLaterText() { return localized(MessageId::Later); }
std::string getShareCopyText() { return localized(MessageId::ShareCopy); }
std::string getShareEmailText() { return localized(MessageId::ShareEmail); }
std::string getShareStorePageText() { return localized(MessageId::ShareStorePage); }
std::string getShareCopiedText() { return localized(MessageId::ShareCopied); }
std::string getShopTitleText() { return localized(MessageId::ShopTitle); }
std::string getShopBallsText() { return localized(MessageId::ShopBalls); }
std::string getShopCansText() { return localized(MessageId::ShopCans); }
std::string getShopSlingshotsText() { return localized(MessageId::ShopSlingshots); }
std::string getShopLoadingText() { return localized(MessageId::ShopLoading); }
std::string getShopUnlockedText() { return localized(MessageId::ShopUnlocked); }
std::string getShopFailedText() { return localized(MessageId::ShopFailed); }

// Compares the name with each table entry, case included, and calls the getter only on a match, so
// the other messages are not built. A getter missing from the table gives nullopt even though it
// exists: "getRewardText" is not found. A new message that scene files should name therefore needs
// a getter and an entry here, spelled alike.
std::optional<std::string> localizedTextNamed(std::string_view getter) {
    // The labels a scene file may name; getters that take part in a rule (the world-end titles,
    // the water warning) are set by their components.
    static const std::pair<std::string_view, std::string (*)()> kGetters[] = {
        {"getShareCopyText", getShareCopyText},     {"getShareEmailText", getShareEmailText},
        {"getShareStorePageText", getShareStorePageText}, {"getShareCopiedText", getShareCopiedText},
        {"getShopTitleText", getShopTitleText},     {"getShopBallsText", getShopBallsText},
        {"getShopCansText", getShopCansText},       {"getShopSlingshotsText", getShopSlingshotsText},
        {"getShopLoadingText", getShopLoadingText}, {"getShopUnlockedText", getShopUnlockedText},
        {"getShopFailedText", getShopFailedText},   {"getExitText", getExitText},
        {"getOkayText", getOkayText},               {"getLaterText", getLaterText},
    };
    for (const auto& [name, fn] : kGetters)
        if (name == getter) return fn();
    // An empty result lets the caller tell an unknown name from a message, as LocalizedLabel does
    // to log its warning.
    return std::nullopt;
}
// The getters from here on are not in the table above, so a scene label cannot name them.
std::string getSettingsText() { return localized(MessageId::Settings); }
std::string getMusicVolumeText() { return localized(MessageId::MusicVolume); }
std::string getEffectsVolumeText() { return localized(MessageId::EffectsVolume); }
std::string getLanguageText() { return localized(MessageId::Language); }
std::string getSystemLanguageText() { return localized(MessageId::SystemLanguageChoice); }
std::string getFullscreenText() { return localized(MessageId::Fullscreen); }
std::string getReminderText() { return localized(MessageId::Reminder); }
std::string getWorldLockedText() { return localized(MessageId::WorldLocked); }
// The 80 stars are written out in each of the thirteen strings and nothing fills them in at run
// time, so another number means editing all of them.
std::string getWorldLockedDescriptionText() { return localized(MessageId::WorldLockedDescription); }
// The same holds for the 40 stars in this message.
std::string getSnowLockedDescriptionText() { return localized(MessageId::SnowLockedDescription); }
// clang-format on

}  // namespace zorvane

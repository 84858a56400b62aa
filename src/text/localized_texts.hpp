#pragma once
// The localized message getters, one per message, named as the components that show them call
// them. Each takes no argument and returns the message in the current system language (English
// for a language outside the thirteen); nothing is cached. A component that carries a getter of
// the same name forwards to these in one line: `txt2 = zorvane::getLevelClearedText();`.

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// ---- Level result (GameManager, Pig) ----
/// Returns "Level Cleared", or the world-completed message on the last level of a world
/// (`Global::currentLevel` 150: forest, 224: desert, 36: snow).
std::string getLevelClearedText();
/// Returns the level-failed title.
std::string getLevelFailedText();
/// Returns the message shown when the last forest level (150) is won.
std::string forestWorldCompletedText();
/// Returns the message shown when the last desert level (224) is won.
std::string desertWorldCompletedText();
/// Returns the message shown when the last snow level (36) is won.
std::string snowWorldCompletedText();

// ---- Rewarded offers (GameManager, TextLocalization, LocalizatioWatchToContinue) ----
/// Returns the extra-ball offer's question.
std::string getRewardText();
/// Returns the skip-level offer's label.
std::string getSkipLevelText();
/// Returns the continue offer's label (`LocalizatioWatchToContinue.getText`).
std::string getText();

// ---- In-level captions (HowToPlay) ----
/// Returns the how-to-play caption (`HowToPlay.gettext`); it keeps its trailing blank.
std::string gettext();

// ---- Main menu (MainMenuController) ----
/// Returns the forest world card's title.
std::string getNatureWorldTopText();
/// Returns the desert world card's title.
std::string getDesertWorldTopText();
/// Returns the snow world card's title.
std::string getSnowyWorldTopText();
/// Returns the second line under each world card's title.
std::string getWorldText();
/// Returns the exit panel's title.
std::string getExitText();
/// Returns the exit panel's question.
std::string getAreYouSureText();
/// Returns the rate prompt's title.
std::string getRateUsText();
/// Returns the rate prompt's body.
std::string getRateUsDescriptionText();
/// Returns the rate prompt's accept button label.
std::string getOkayText();
/// Returns the rate prompt's postpone button label.
std::string getLaterText();
/// Returns the title of both world-lock popups.
std::string getWorldLockedText();
/// Returns the desert lock popup's body (80 forest stars).
std::string getWorldLockedDescriptionText();
/// Returns the snow lock popup's body (40 desert stars).
std::string getSnowLockedDescriptionText();
/// Returns the share panel's label for copying the text to the clipboard.
std::string getShareCopyText();
/// Returns the share panel's label for sending the text by e-mail.
std::string getShareEmailText();
/// Returns the share panel's label for opening the game's store page.
std::string getShareStorePageText();
/// Returns the share panel's confirmation that the text is on the clipboard.
std::string getShareCopiedText();
/// Returns the shop screen's title.
std::string getShopTitleText();
/// Returns the label of the shop's ball row.
std::string getShopBallsText();
/// Returns the label of the shop's can row.
std::string getShopCansText();
/// Returns the label of the shop's slingshot row.
std::string getShopSlingshotsText();
/// Returns the shop's note that an unlock video is on its way.
std::string getShopLoadingText();
/// Returns the shop's note that a skin was unlocked.
std::string getShopUnlockedText();
/// Returns the shop's note that the unlock video failed or was closed early.
std::string getShopFailedText();

/// Returns the text of the getter named `getter` ("getShopTitleText", …), for labels that scene
/// files fill by name; nullopt for a name that is not a getter of this catalogue.
std::optional<std::string> localizedTextNamed(std::string_view getter);

// ---- Settings panel ----
std::string getSettingsText();
std::string getMusicVolumeText();
std::string getEffectsVolumeText();
std::string getLanguageText();
std::string getSystemLanguageText();
std::string getFullscreenText();
std::string getReminderText();

}  // namespace zorvane

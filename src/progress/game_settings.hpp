#pragma once
// The player's settings while the game runs: read at start from the configuration folder, applied
// at once when the settings panel changes them (volumes to the mixer, the language to every text
// fetched next, fullscreen to the window, the reminder switch to the reminders) and saved whole.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/user_settings.hpp"

namespace zorvane {

class GameSettings {
  public:
    /// One entry of the language choice: "system" first, then the thirteen under their own names.
    struct LanguageChoice {
        const char* code;  ///< "system", "en", "fr", …
        const char* name;  ///< the language's own name ("Français"); empty for "system"
    };
    /// The language choices in the order the panel steps through them.
    static const std::vector<LanguageChoice>& languages();
    /// The position of `code` in languages(), 0 ("system") when it is not there.
    static int languageIndex(const std::string& code);

    /// The settings in force.
    static zv::UserSettings current;
    /// Where they are saved; empty: nowhere (headless runs, tests).
    static std::filesystem::path folder;

    /// Reads the settings from `from` and applies them. `languageGiven`: the command line chose
    /// the language, which then wins over the saved one for this run.
    static void load(const std::filesystem::path& from, bool languageGiven);
    /// Applies the volumes and the language.
    static void apply();
    /// Writes the settings to `folder` (nothing when it is empty); false when that fails.
    static bool save();
    /// Back to the defaults, saved nowhere, the language override cleared (tests).
    static void reset();
};

}  // namespace zorvane

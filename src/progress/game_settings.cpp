/*
 * Holds one shared copy of the player's settings and pushes it outward, volumes to the sound
 * groups and language to the platform's override. load() fills the copy and remembers the folder
 * that save() writes to. Code that edits `current` has to call apply() and save() itself, since
 * neither calls the other.
 */
#include "progress/game_settings.hpp"

#include "platform/audio/audio_voice.hpp"
#include "platform/engine/log.hpp"
#include "platform/locale/system_language.hpp"

namespace zorvane {

zv::UserSettings GameSettings::current;
std::filesystem::path GameSettings::folder;

const std::vector<GameSettings::LanguageChoice>& GameSettings::languages() {
    static const std::vector<LanguageChoice> choices = {
        {"system", ""},    {"en", "English"},  {"fr", "Français"}, {"ar", "العربية"}, {"nl", "Nederlands"},
        {"de", "Deutsch"}, {"it", "Italiano"}, {"ja", "日本語"},   {"pl", "Polski"},  {"pt", "Português"},
        {"ru", "Русский"}, {"es", "Español"},  {"tr", "Türkçe"},   {"zh", "中文"},
    };
    return choices;
}

// A result of 0 means either "system" or an unknown code, so load() compares the text as well to
// tell them apart.
int GameSettings::languageIndex(const std::string& code) {
    const auto& all = languages();
    for (size_t i = 0; i < all.size(); ++i)
        if (code == all[i].code) return static_cast<int>(i);
    return 0;
}

namespace {
void applyVolumes() {
    // Settings count in percent and the mixer in fractions: 80 becomes 0.8.
    zv::AudioVoice::setGroupVolume(zv::SoundGroup::Music,
                                   static_cast<float>(GameSettings::current.musicVolume) / 100.0f);
    zv::AudioVoice::setGroupVolume(zv::SoundGroup::Effects,
                                   static_cast<float>(GameSettings::current.effectsVolume) / 100.0f);
}
}  // namespace

void GameSettings::load(const std::filesystem::path& from, bool languageGiven) {
    folder = from;
    current = zv::UserSettings::load(from);
    if (languageIndex(current.language) == 0 && current.language != "system") {
        zv::Log::warning("settings: the language '" + current.language +
                         "' is not one of the game's; following the system");
        current.language = "system";
    }
    applyVolumes();
    // A language from the command line stays in force because only the volumes were applied;
    // `current.language` keeps the saved choice, so a later save() does not replace it.
    if (!languageGiven) apply();
}

void GameSettings::apply() {
    applyVolumes();
    if (current.language == "system")
        zv::clearLanguageOverride();
    else
        zv::setLanguageOverride(current.language);
}

bool GameSettings::save() {
    // Having no folder counts as success, so such runs log no warning.
    if (folder.empty()) return true;
    if (current.save(folder)) return true;
    zv::Log::warning("settings: cannot write " + (folder / "settings.json").string());
    return false;
}

void GameSettings::reset() {
    current = {};
    folder.clear();
    zv::clearLanguageOverride();
    applyVolumes();
}

}  // namespace zorvane

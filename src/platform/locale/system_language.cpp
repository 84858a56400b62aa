/*
 * Settles on one language by asking a chain of sources and stopping at the first that answers. A
 * source without any text returns nullopt and passes the turn on, whereas text naming a language
 * outside the table returns Unknown, which ends the search. Device sources and the override all go
 * through languageFromLocale, so they share one set of parsing rules, and languageCode reads the
 * same table in the other direction. The override is shared state without a lock.
 */
#include "platform/locale/system_language.hpp"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zv {

namespace {

using CodeEntry = std::pair<std::string_view, SystemLanguage>;

// ISO 639-1 codes, plus the older codes some systems still report ("iw" Hebrew, "in" Indonesian,
// "nb"/"nn" Norwegian).
constexpr std::array kCodes{
    CodeEntry{"en", SystemLanguage::English},    CodeEntry{"fr", SystemLanguage::French},
    CodeEntry{"ar", SystemLanguage::Arabic},     CodeEntry{"nl", SystemLanguage::Dutch},
    CodeEntry{"de", SystemLanguage::German},     CodeEntry{"it", SystemLanguage::Italian},
    CodeEntry{"ja", SystemLanguage::Japanese},   CodeEntry{"pl", SystemLanguage::Polish},
    CodeEntry{"pt", SystemLanguage::Portuguese}, CodeEntry{"ru", SystemLanguage::Russian},
    CodeEntry{"es", SystemLanguage::Spanish},    CodeEntry{"tr", SystemLanguage::Turkish},
    CodeEntry{"zh", SystemLanguage::Chinese},    CodeEntry{"ko", SystemLanguage::Korean},
    CodeEntry{"uk", SystemLanguage::Ukrainian},  CodeEntry{"el", SystemLanguage::Greek},
    CodeEntry{"sv", SystemLanguage::Swedish},    CodeEntry{"da", SystemLanguage::Danish},
    CodeEntry{"no", SystemLanguage::Norwegian},  CodeEntry{"nb", SystemLanguage::Norwegian},
    CodeEntry{"nn", SystemLanguage::Norwegian},  CodeEntry{"fi", SystemLanguage::Finnish},
    CodeEntry{"cs", SystemLanguage::Czech},      CodeEntry{"hu", SystemLanguage::Hungarian},
    CodeEntry{"ro", SystemLanguage::Romanian},   CodeEntry{"he", SystemLanguage::Hebrew},
    CodeEntry{"iw", SystemLanguage::Hebrew},     CodeEntry{"hi", SystemLanguage::Hindi},
    CodeEntry{"id", SystemLanguage::Indonesian}, CodeEntry{"in", SystemLanguage::Indonesian},
    CodeEntry{"th", SystemLanguage::Thai},       CodeEntry{"vi", SystemLanguage::Vietnamese},
};

// Set from the command line; wins over everything the device says.
std::optional<SystemLanguage> g_override;

// The first entry of a value that may hold a list (LANGUAGE is "fr:en:de"); empty entries skipped.
std::string_view firstListEntry(std::string_view value) {
    // For ":fr:en" the first entry is empty, so its colon is removed and the next turn returns
    // "fr"; "::" shrinks to nothing and gives an empty view. The result points into the caller's
    // text.
    while (!value.empty()) {
        const auto colon = value.find(':');
        const auto entry = value.substr(0, colon);
        if (!entry.empty()) return entry;
        if (colon == std::string_view::npos) break;
        value.remove_prefix(colon + 1);
    }
    return {};
}

std::optional<SystemLanguage> languageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr) continue;
        const auto entry = firstListEntry(value);
        // The first variable with a non-empty entry decides, even if its language is not in the
        // table: LANGUAGE "xx" with LANG "fr_FR" gives Unknown, not French.
        if (!entry.empty()) return languageFromLocale(entry);
    }
    return std::nullopt;
}

std::optional<SystemLanguage> languageFromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return std::nullopt;
    std::optional<SystemLanguage> found;
    // SDL ends its list with an entry whose language is null, so this test also covers an empty
    // list.
    if (locales[0].language != nullptr) found = languageFromLocale(locales[0].language);
    // The caller owns SDL's list. The result is an enum value, so nothing points into the list
    // once it is freed.
    SDL_free(locales);
    return found;
}

}  // namespace

SystemLanguage languageFromLocale(std::string_view locale) {
    // Checked before the length test below, which would turn the one-letter "C" into Unknown.
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return SystemLanguage::English;
    // The language part ends at the territory, script, codeset or modifier: "zh-Hant_TW.UTF-8@x".
    const auto end = locale.find_first_of("_-.@");
    const auto part = locale.substr(0, end);
    if (part.size() < 2 || part.size() > 3) return SystemLanguage::Unknown;
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold for non-ASCII bytes.
    for (const char c : part) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [code, language] : kCodes) {
        if (code == lower) return language;
    }
    return SystemLanguage::Unknown;
}

std::string languageCode(SystemLanguage language) {
    // Table order matters here: Norwegian gives "no" because that entry stands before "nb" and
    // "nn".
    for (const auto& [code, entry] : kCodes) {
        if (entry == language) return std::string(code);  // the first code listed is the usual one
    }
    return {};
}

SystemLanguage systemLanguage() {
    if (g_override) return *g_override;
    if (const auto fromEnv = languageFromEnvironment()) return *fromEnv;
    if (const auto fromSdl = languageFromSdl()) return *fromSdl;
    return SystemLanguage::English;
}

void setLanguageOverride(std::string_view code) {
    if (code.empty()) {
        g_override.reset();
        return;
    }
    // Keeps the enum value rather than the text, so `code` need not outlive the call.
    g_override = languageFromLocale(code);
}

void clearLanguageOverride() {
    g_override.reset();
}

}  // namespace zv

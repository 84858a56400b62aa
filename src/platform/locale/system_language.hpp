#pragma once
// The device's system language, as one enumerated value.
//
// Read order on every call (nothing is cached but the override): the override set from the
// command line's `--lang CODE`; then the environment in POSIX order (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG; "C" and "POSIX" mean English); then SDL's preferred locales; else English.
// Only the language part of a locale counts: every Chinese locale ("zh", "zh_CN", "zh-Hans",
// "zh_TW", "zh_HK", ...) reports Chinese, every English one English. Main thread only.

#include <string>
#include <string_view>

namespace zv {

/// A language the device may be set to. `Unknown` is any language not listed here. The first
/// thirteen, English to Chinese, are the languages the game's texts come in: keep them first, in order.
enum class SystemLanguage {
    English,
    French,
    Arabic,
    Dutch,
    German,
    Italian,
    Japanese,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Chinese,
    Korean,
    Ukrainian,
    Greek,
    Swedish,
    Danish,
    Norwegian,
    Finnish,
    Czech,
    Hungarian,
    Romanian,
    Hebrew,
    Hindi,
    Indonesian,
    Thai,
    Vietnamese,
    Unknown,
};

// ---- Reading the language ----
/// Returns the current system language (override, environment, SDL's locales, else English).
SystemLanguage systemLanguage();
/// Makes `systemLanguage()` answer the language of `code` ("fr", "zh_TW", "ko"; an unknown code
/// gives `Unknown`); an empty code clears the override.
void setLanguageOverride(std::string_view code);
/// Removes the override: the device's own language counts again.
void clearLanguageOverride();

// ---- Codes ----
/// Returns the language of a locale name ("fr_FR.UTF-8", "pt-BR", "zh-Hans", "C"); `Unknown` when
/// the language part is not one of ours or the name is empty.
SystemLanguage languageFromLocale(std::string_view locale);
/// Returns the two-letter ISO 639-1 code of a language ("en", "zh"); "" for `Unknown`.
std::string languageCode(SystemLanguage language);

}  // namespace zv

/*
 * Checks how the system language is derived from the locale environment variables, and how an
 * override set in code takes precedence over them. Both are state of the whole process, so each
 * test runs in a fixture that starts with neither set and restores the variables at the end.
 * Locale parsing and the mapping back to codes are also tested directly.
 */
#include "platform/locale/system_language.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using zv::SystemLanguage;

// Listed in order of precedence. The table test fills its values array in the same order and pairs
// the two by index, so they must change together.
constexpr std::array kLocaleVars{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Clears the four locale variables and the override for each case, and puts them back afterwards.
class SystemLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kLocaleVars.size(); ++i) {
            const char* v = std::getenv(kLocaleVars[i]);
            // Copied into a string before the variable is unset, since the pointer from getenv may
            // not outlive a change to the environment. An unset variable is kept as nullopt, apart
            // from one set to an empty string, so TearDown can restore either state.
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kLocaleVars[i]);
        }
        zv::clearLanguageOverride();
    }
    void TearDown() override {
        zv::clearLanguageOverride();
        for (std::size_t i = 0; i < kLocaleVars.size(); ++i) {
            if (saved_[i])
                setenv(kLocaleVars[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kLocaleVars[i]);
        }
    }

  private:
    std::array<std::optional<std::string>, kLocaleVars.size()> saved_;
};

// A null pointer means the variable is unset, while "" means it is set but empty.
struct EnvCase {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage expected;
};

// The first variable with a usable entry decides, and later ones are not consulted even if it
// yields English: LC_ALL=C hides LANG=tr_TR. LANGUAGE is a colon-separated list, so ":ru" skips
// the empty entry and gives Russian. An unrecognised locale gives Unknown, but having none at all
// gives English.
TEST_F(SystemLanguageTest, EnvironmentIsReadInPosixOrder) {
    const EnvCase cases[] = {
        {"fr:en", nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::French},
        {nullptr, "it_IT.UTF-8", "es_ES", "de_DE", SystemLanguage::Italian},
        {nullptr, nullptr, "es_ES", "de_DE", SystemLanguage::Spanish},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::German},
        // Empty values and empty list entries are skipped, not taken for English.
        {"", "", "", "pl_PL.UTF-8", SystemLanguage::Polish},
        {":ru", nullptr, nullptr, "de_DE", SystemLanguage::Russian},
        {nullptr, "C", nullptr, "tr_TR", SystemLanguage::English},
        {nullptr, nullptr, nullptr, "POSIX", SystemLanguage::English},
        {nullptr, nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
        {nullptr, nullptr, nullptr, "ko_KR.UTF-8", SystemLanguage::Korean},
        {nullptr, nullptr, nullptr, "xx_YY", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, nullptr, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        for (std::size_t i = 0; i < kLocaleVars.size(); ++i) {
            // Null entries are actively unset, or a value from the previous row would still be
            // there and could win.
            if (values[i])
                setenv(kLocaleVars[i], values[i], 1);
            else
                unsetenv(kLocaleVars[i]);
        }
        EXPECT_EQ(zv::systemLanguage(), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "-") << " LC_ALL=" << (c.lcAll ? c.lcAll : "-")
            << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "-") << " LANG=" << (c.lang ? c.lang : "-");
    }
}

TEST_F(SystemLanguageTest, EveryChineseVariantIsChinese) {
    for (const char* locale : {"zh", "zh_CN", "zh_CN.UTF-8", "zh-Hans", "zh-Hant", "zh_TW", "zh_HK.UTF-8",
                               "zh-Hant-TW", "zh_SG", "ZH_tw"}) {
        EXPECT_EQ(zv::languageFromLocale(locale), SystemLanguage::Chinese) << locale;
        // LANG has the lowest precedence, so this works only because the fixture has unset the
        // other three.
        setenv("LANG", locale, 1);
        EXPECT_EQ(zv::systemLanguage(), SystemLanguage::Chinese) << locale;
    }
}

// The name is cut at the first '_', '-', '.' or '@' and the part before it must match as a whole,
// in either case: "english" is not shortened to "en". An empty name is Unknown here, unlike an
// empty environment, which means English.
TEST_F(SystemLanguageTest, LocaleNamesKeepOnlyTheLanguagePart) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt-PT", SystemLanguage::Portuguese},
        {"sr_RS@latin", SystemLanguage::Unknown},
        {"de_DE@euro", SystemLanguage::German},
        {"AR_EG", SystemLanguage::Arabic},
        {"nb_NO", SystemLanguage::Norwegian},
        {"", SystemLanguage::Unknown},
        {"e", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(zv::languageFromLocale(locale), expected) << locale;
}

TEST_F(SystemLanguageTest, OverrideWinsUntilCleared) {
    setenv("LANGUAGE", "fr", 1);
    zv::setLanguageOverride("ja");
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::Japanese);
    // Any other code behaves as a device in that language, even one we have no value for.
    zv::setLanguageOverride("ko");
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::Korean);
    // An unrecognised override still wins: the result is Unknown, with no fallback to the French
    // in LANGUAGE.
    zv::setLanguageOverride("qq");
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::Unknown);
    zv::clearLanguageOverride();
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::French);
    zv::setLanguageOverride("de");
    // An empty override acts like clearing it, so the environment decides again.
    zv::setLanguageOverride("");
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::French);
}

TEST_F(SystemLanguageTest, LanguageIsReadAnewOnEveryCall) {
    setenv("LANG", "nl_NL", 1);
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::Dutch);
    setenv("LANG", "ru_RU", 1);
    EXPECT_EQ(zv::systemLanguage(), SystemLanguage::Russian);
}

TEST_F(SystemLanguageTest, CodesRoundTripForTheGameLanguages) {
    for (const char* code :
         {"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh", "ko"}) {
        const auto language = zv::languageFromLocale(code);
        EXPECT_NE(language, SystemLanguage::Unknown) << code;
        EXPECT_EQ(zv::languageCode(language), code);
    }
    // Norwegian is not symmetrical: "nb_NO" is read as Norwegian, but the code given back is "no".
    EXPECT_EQ(zv::languageCode(SystemLanguage::Norwegian), "no");
    EXPECT_EQ(zv::languageCode(SystemLanguage::Unknown), "");
}

}  // namespace

/*
 * Checks the functions that return the game's on-screen texts: exact wording in English, chosen
 * wordings in other languages, the fallback to English, and the world messages that replace the
 * level-cleared title. Two pieces of global state steer the getters, the language override and
 * Global::currentLevel. Tests set what they need before calling a getter, and the fixture puts
 * both back so that nothing leaks into the next test. A table of getters lets the broad tests
 * repeat one check over many texts.
 */
#include "text/localized_texts.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "core/global.hpp"
#include "platform/locale/system_language.hpp"

namespace {

using namespace zorvane;

// The codes the tests expect to have texts of their own. A language added to the game needs its
// code here before the test of every getter covers it.
constexpr std::array kGameCodes{"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh"};

// The getter is held as a function pointer, not as a fetched string, so each call through it
// answers in the language set at that moment. The name only labels failures.
struct Getter {
    const char* name;
    std::string (*get)();
    const char* english;
};

// Wording is compared byte for byte, including the spaces around line breaks and the one that ends
// the gettext caption. The "Level Cleared" row holds only while Global::currentLevel is not the
// last level of a world, which the reset in SetUp ensures.
const Getter kGetters[] = {
    {"getLevelClearedText", getLevelClearedText, "Level Cleared"},
    {"getLevelFailedText", getLevelFailedText, "Level Failed"},
    {"forestWorldCompletedText", forestWorldCompletedText,
     "Congratulations! \n You have cleared \n all Forest world Levels."},
    {"desertWorldCompletedText", desertWorldCompletedText,
     "Congratulations! \n You have cleared all \n Desert world Levels."},
    {"snowWorldCompletedText", snowWorldCompletedText,
     "Congratulations!\n You have cleared\n all Snow world Levels."},
    {"getRewardText", getRewardText, "Need Extra Ball ?"},
    {"getSkipLevelText", getSkipLevelText, "Watch video to\n skip level"},
    {"getText", getText, "Watch video to\n continue Playing.."},
    {"gettext", gettext, "How to Play "},
    {"getNatureWorldTopText", getNatureWorldTopText, "Forest"},
    {"getDesertWorldTopText", getDesertWorldTopText, "Desert"},
    {"getSnowyWorldTopText", getSnowyWorldTopText, "Snowy"},
    {"getWorldText", getWorldText, "World"},
    {"getExitText", getExitText, "Exit"},
    {"getAreYouSureText", getAreYouSureText, "Are You Sure .. ?"},
    {"getRateUsText", getRateUsText, "Rate Us"},
    {"getRateUsDescriptionText", getRateUsDescriptionText,
     "We hope you're enjoying our game.Will you please take a moment to rate it ..? C'mon help a developer "
     "out "
     "... Thanks"},
    {"getOkayText", getOkayText, "Okay"},
    {"getLaterText", getLaterText, "Later"},
    {"getWorldLockedText", getWorldLockedText, "World Locked"},
    {"getWorldLockedDescriptionText", getWorldLockedDescriptionText,
     "Get minimum of 80 stars in Forest World to unlock this world . . ."},
    {"getSnowLockedDescriptionText", getSnowLockedDescriptionText,
     "Get minimum of 40 stars in Desert World to unlock this world . . ."},
};

class LocalizedTextsTest : public ::testing::Test {
  protected:
    // Restores the current level, on which getLevelClearedText depends, before a test reads any
    // title.
    void SetUp() override { Global::reset(); }
    void TearDown() override {
        // The override is process-wide and would otherwise still apply to whichever test runs
        // next.
        zv::clearLanguageOverride();
        Global::reset();
    }
    // Takes effect for every later getter call until the next speak or TearDown, so loops over
    // languages need no clean-up between rounds.
    static void speak(const char* code) { zv::setLanguageOverride(code); }
};

TEST_F(LocalizedTextsTest, EnglishTextsAreExact) {
    speak("en");
    for (const auto& g : kGetters) EXPECT_EQ(g.get(), g.english) << g.name;
}

TEST_F(LocalizedTextsTest, EveryGetterAnswersInEveryLanguage) {
    for (const char* code : kGameCodes) {
        speak(code);
        for (const auto& g : kGetters) {
            const std::string text = g.get();
            EXPECT_FALSE(text.empty()) << g.name << " in " << code;
            // A line break typed as two characters would show on screen as a backslash and an n.
            EXPECT_EQ(text.find("\\n"), std::string::npos) << g.name << " in " << code;
        }
    }
}

TEST_F(LocalizedTextsTest, ResultTitlesInEveryLanguage) {
    // The cleared titles here are the plain ones, so this table also relies on the level that
    // SetUp restored.
    const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {
        {"en", {"Level Cleared", "Level Failed"}},
        {"fr", {"Niveau effacé", "Niveau échoué"}},
        {"ar", {"نجاح المستوى", "فشل المستوى"}},
        {"nl", {"Niveau gewist", "Level niet gehaald"}},
        {"de", {"Level abgeschlossen", "Level gescheitert"}},
        {"it", {"Livello finito", "Livello fallito"}},
        {"ja", {"レベルクリア", "レベルに失敗しました"}},
        {"pl", {"Poziom wyczyszczone", "Poziom nieudany"}},
        {"pt", {"Nível concluído", "Nível falhado"}},
        {"ru", {"Уровень очищен", "Уровень провален"}},
        {"es", {"Nivel completado", "Nivel fracasado"}},
        {"tr", {"Seviye tamamlandı", "Seviye geçilemedi"}},
        {"zh", {"等级完成", "级别失败"}},
    };
    for (const auto& [code, titles] : rows) {
        speak(code);
        EXPECT_EQ(getLevelClearedText(), titles.first) << code;
        EXPECT_EQ(getLevelFailedText(), titles.second) << code;
    }
}

TEST_F(LocalizedTextsTest, ForestWorldMessageBreaksLinesPerLanguage) {
    // Where a line breaks, and whether a space stands before or after the break, differs by
    // language: the Chinese text has no spaces around its breaks, the French has one after each.
    // The strings therefore have to match exactly.
    const std::pair<const char*, const char*> rows[] = {
        {"fr", "Toutes nos félicitations!\n Tous les niveaux de \n Forest World ont terminé."},
        {"de", "Herzliche Glückwünsche! \n Du hast alle Wald \n World Levels beendet."},
        {"it", "Complimenti!\n Hai finito tutti i \n livelli del mondo della foresta."},
        {"ja", "おめでとう！\n フォレストワールドのす \n べてのレベルがクリアされました。"},
        {"tr", "Tebrik ederiz!\n Tüm orman \n seviyeleri bitti."},
        {"zh", "恭喜！\n所有森林\n水平都完成了"},
    };
    for (const auto& [code, text] : rows) {
        speak(code);
        EXPECT_EQ(forestWorldCompletedText(), text) << code;
    }
}

TEST_F(LocalizedTextsTest, JapaneseAndChineseShareFourMenuWords) {
    for (const char* code : {"ja", "zh"}) {
        speak(code);
        EXPECT_EQ(getNatureWorldTopText(), "森林") << code;
        EXPECT_EQ(getSnowyWorldTopText(), "雪") << code;
        EXPECT_EQ(getWorldText(), "世界") << code;
        EXPECT_EQ(getExitText(), "出口") << code;
    }
}

TEST_F(LocalizedTextsTest, LanguagesOutsideTheThirteenGetEnglish) {
    // Two real languages without texts and one code that names no language must end in the same
    // fallback.
    for (const char* code : {"ko", "sv", "qq"}) {
        speak(code);
        for (const auto& g : kGetters) EXPECT_EQ(g.get(), g.english) << g.name << " in " << code;
    }
}

TEST_F(LocalizedTextsTest, TraditionalAndSimplifiedChineseDevicesGetChinese) {
    // Script and region suffixes, joined by an underscore or a hyphen, all lead to the one Chinese
    // column, so a Traditional Chinese device gets the same title as plain "zh".
    for (const char* code : {"zh_TW", "zh-Hant", "zh_HK", "zh-Hans", "zh_CN"}) {
        speak(code);
        EXPECT_EQ(getLevelFailedText(), "级别失败") << code;
    }
}

TEST_F(LocalizedTextsTest, LevelClearedOnTheLastLevelOfEachWorld) {
    struct Case {
        int level;
        std::string (*expected)();
    };
    // A null expected function means the plain title. The levels just before each last level (149,
    // 223 and 35) are included to catch a comparison that is off by one or uses a range.
    const Case cases[] = {
        {150, forestWorldCompletedText},
        {224, desertWorldCompletedText},
        {36, snowWorldCompletedText},
        {149, nullptr},
        {12, nullptr},
        {24, nullptr},
        {35, nullptr},
        {223, nullptr},
        {0, nullptr},
    };
    for (const char* code : {"en", "fr", "ja"}) {
        speak(code);
        for (const auto& c : cases) {
            Global::currentLevel = 1;
            // Fetched at level 1 in the same language, so the comparison needs no table of
            // translated titles. For level 36 the result must be the Snow message; for 35 it must
            // equal this string.
            const std::string plain = getLevelClearedText();
            Global::currentLevel = c.level;
            EXPECT_EQ(getLevelClearedText(), c.expected ? c.expected() : plain)
                << "level " << c.level << " " << code;
        }
    }
    // The three world messages are different texts, so the test above tells them apart.
    speak("en");
    EXPECT_NE(forestWorldCompletedText(), desertWorldCompletedText());
    EXPECT_NE(desertWorldCompletedText(), snowWorldCompletedText());
}

TEST_F(LocalizedTextsTest, LanguageIsReadOnEveryFetch) {
    // Two languages within one test, with no reset between them: a getter that kept its first
    // answer would still return the German word after the switch.
    speak("de");
    EXPECT_EQ(getExitText(), "Beenden");
    speak("ru");
    EXPECT_EQ(getExitText(), "Выход");
}

}  // namespace

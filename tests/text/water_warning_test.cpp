/*
 * Checks the warning that waterWarningText builds for levels 25, 27 and 28: a sentence in the
 * player's language followed by arrows placed with counted spaces. The language comes from the
 * process-wide override, which each test sets before calling and the fixture clears afterwards.
 * For other levels and languages the function returns an empty optional.
 */
#include "text/water_warning.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/locale/system_language.hpp"

namespace {

using zorvane::waterWarningText;

// Spells out the padding as a number, so a miscounted space shows in the expected layout.
std::string sp(std::size_t n) {
    return std::string(n, ' ');
}

class WaterWarningTest : public ::testing::Test {
  protected:
    void TearDown() override { zv::clearLanguageOverride(); }
};

TEST_F(WaterWarningTest, EnglishLayouts) {
    zv::setLanguageOverride("en");
    const std::string sentence = "Bottles should not fall in water\n";
    // One arrow group: three arrows in columns 20 to 22, counted from 0, above two in columns 21
    // and 22.
    const std::string oneGroup = sentence + sp(20) + "↓↓↓\n" + sp(21) + "↓↓";
    EXPECT_EQ(waterWarningText(25), oneGroup);
    EXPECT_EQ(waterWarningText(28), oneGroup);
    // Level 27 has two groups. The upper arrows start at columns 12 and 12 + 3 + 25 = 40, the
    // lower ones at 13 and 13 + 2 + 26 = 41. The 27 spaces before the line break are part of the
    // text too.
    EXPECT_EQ(waterWarningText(27),
              sentence + sp(12) + "↓↓↓" + sp(25) + "↓↓↓" + sp(27) + "\n" + sp(13) + "↓↓" + sp(26) + "↓↓");
}

TEST_F(WaterWarningTest, LayoutsPerLanguage) {
    struct Case {
        const char* code;
        int level;
        std::string expected;
    };
    // Shared by the languages that use the two-row arrows. The French, German and Italian rows
    // write out their own ending because they have only the upper row.
    const std::string oneGroupTail = sp(20) + "↓↓↓\n" + sp(21) + "↓↓";
    const Case cases[] = {
        {"fr", 25, "Les bouteilles ne devraient pas\n" + sp(10) + "tomber dans l'eau\n" + sp(20) + "↓↓↓"},
        {"fr", 27,
         "Les bouteilles ne devraient pas\n" + sp(10) + "tomber dans l'eau\n" + sp(12) + "↓↓↓" + sp(25) +
             "↓↓↓"},
        {"de", 28, "Flaschen sollten nichtins Wasser\n" + sp(19) + "fallen\n" + sp(20) + "↓↓↓"},
        {"it", 27,
         "Le bottiglie non dovrebbero cadere\n" + sp(19) + "in acqua\n" + sp(12) + "↓↓↓" + sp(25) + "↓↓↓"},
        // Dutch keeps one arrow group on level 27 too.
        {"nl", 27, "Flessen mogen niet in water vallen\n" + oneGroupTail},
        {"nl", 25, "Flessen mogen niet in water vallen\n" + oneGroupTail},
        {"ru", 25, "Бутылки не должны падать в воду\n" + oneGroupTail},
        {"tr", 27,
         "Şişeler suya düşmemelidir\n" + sp(12) + "↓↓↓" + sp(25) + "↓↓↓" + sp(27) + "\n" + sp(13) + "↓↓" +
             sp(26) + "↓↓"},
        {"zh", 28, sp(10) + "瓶不应该落入水中\n" + oneGroupTail},
        {"zh_TW", 25, sp(10) + "瓶不应该落入水中\n" + oneGroupTail},
    };
    for (const auto& c : cases) {
        zv::setLanguageOverride(c.code);
        EXPECT_EQ(waterWarningText(c.level), c.expected) << c.code << " level " << c.level;
    }
}

TEST_F(WaterWarningTest, EveryGameLanguageHasAWarning) {
    for (const char* code : {"en", "fr", "ar", "nl", "de", "it", "ja", "pl", "pt", "ru", "es", "tr", "zh"}) {
        zv::setLanguageOverride(code);
        for (int level : {25, 27, 28}) {
            const auto text = waterWarningText(level);
            // Has to be an ASSERT: the next line dereferences the optional.
            ASSERT_TRUE(text.has_value()) << code << " level " << level;
            EXPECT_NE(text->find("↓↓"), std::string::npos) << code << " level " << level;
        }
    }
}

TEST_F(WaterWarningTest, SceneTextStaysOnOtherLevelsAndLanguages) {
    zv::setLanguageOverride("en");
    // 24, 26 and 29 border the levels with a warning, and 125 ends in 25, so only the exact level
    // numbers may match.
    for (int level : {0, 24, 26, 29, 125}) EXPECT_FALSE(waterWarningText(level).has_value()) << level;
    // A language outside the thirteen leaves the scene's text, unlike the getters' English fallback.
    for (const char* code : {"ko", "qq"}) {
        zv::setLanguageOverride(code);
        EXPECT_FALSE(waterWarningText(25).has_value()) << code;
        EXPECT_FALSE(waterWarningText(27).has_value()) << code;
    }
}

}  // namespace

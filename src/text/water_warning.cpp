#include "text/water_warning.hpp"

#include <array>
#include <string_view>

#include "text/messages.hpp"

namespace zorvane {

namespace {

// How the arrows under a sentence are laid out.
enum class Arrows {
    TwoLines,      ///< a line of "↓↓↓" and one of "↓↓"; the level-27 layout doubles both groups
    TwoLinesOnce,  ///< as TwoLines, but one group on every level
    OneLine,       ///< a single line of "↓↓↓" (doubled on level 27) under a two-line sentence
};

struct Warning {
    std::string_view sentence;    ///< first line
    std::string_view secondLine;  ///< rest of the sentence on its own line, blanks included; may be empty
    Arrows arrows;
};

// clang-format off
// Indexed by zv::SystemLanguage, English to Chinese.
constexpr std::array<Warning, kTextLanguageCount> kWarnings{{
    {"Bottles should not fall in water", "", Arrows::TwoLines},
    {"Les bouteilles ne devraient pas", "          tomber dans l'eau", Arrows::OneLine},
    {"يجب ألا تقع الزجاجات في الماء", "", Arrows::TwoLines},
    {"Flessen mogen niet in water vallen", "", Arrows::TwoLinesOnce},
    {"Flaschen sollten nichtins Wasser", "                   fallen", Arrows::OneLine},
    {"Le bottiglie non dovrebbero cadere", "                   in acqua", Arrows::OneLine},
    {"ボトルは水に落ちてはいけません", "", Arrows::TwoLines},
    {"Butelki nie powinny spaść do wody", "", Arrows::TwoLines},
    {"Garrafas não devem cair na água", "", Arrows::TwoLines},
    {"Бутылки не должны падать в воду", "", Arrows::TwoLines},
    {"Las botellas no deben caer en el agua", "", Arrows::TwoLines},
    {"Şişeler suya düşmemelidir", "", Arrows::TwoLines},
    {"          瓶不应该落入水中", "", Arrows::TwoLines},
}};
// clang-format on

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string arrowLines(Arrows arrows, bool twoGroups) {
    if (arrows == Arrows::OneLine) {
        return twoGroups ? blanks(12) + "↓↓↓" + blanks(25) + "↓↓↓" : blanks(20) + "↓↓↓";
    }
    if (twoGroups && arrows == Arrows::TwoLines) {
        return blanks(12) + "↓↓↓" + blanks(25) + "↓↓↓" + blanks(27) + "\n" + blanks(13) + "↓↓" + blanks(26) +
               "↓↓";
    }
    return blanks(20) + "↓↓↓" + "\n" + blanks(21) + "↓↓";
}

}  // namespace

std::optional<std::string> waterWarningText(int level) {
    if (level != 25 && level != 27 && level != 28) return std::nullopt;
    const auto language = currentTextLanguage();
    if (!language) return std::nullopt;
    const Warning& warning = kWarnings[static_cast<std::size_t>(*language)];
    std::string text(warning.sentence);
    text += '\n';
    if (!warning.secondLine.empty()) {
        text += warning.secondLine;
        text += '\n';
    }
    text += arrowLines(warning.arrows, level == 27);
    return text;
}

}  // namespace zorvane

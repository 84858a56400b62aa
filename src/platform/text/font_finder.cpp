/*
 * Lists the installed faces of one family and weight through fontconfig, keeps those of normal
 * width, and returns the first by path and then index.
 */
#include "platform/text/font_finder.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace zv {

std::optional<FontFile> FindFontFile(std::string_view family, bool bold) {
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WIDTH, nullptr);
    // FcFontList returns only faces that match the pattern, so an unknown family gives an empty
    // set, not a substitute.
    FcFontSet* set = FcFontList(nullptr, pattern, objects);

    std::vector<FontFile> found;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        // Preset to normal so that a face with no single width value to report is kept.
        int width = FC_WIDTH_NORMAL;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetInteger(set->fonts[i], FC_WIDTH, 0, &width);
        if (width != FC_WIDTH_NORMAL) continue;
        found.push_back({reinterpret_cast<const char*>(file), index});
    }
    // The file strings belong to the set, so they are copied into found before this destroys it.
    if (set != nullptr) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);

    if (found.empty()) return std::nullopt;
    // Several files may carry the family (a .ttf and a variable font…): pick the same one every run.
    std::sort(found.begin(), found.end(), [](const FontFile& a, const FontFile& b) {
        return a.path != b.path ? a.path < b.path : a.index < b.index;
    });
    return found.front();
}

}  // namespace zv

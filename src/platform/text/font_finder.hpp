#pragma once
// Finding installed fonts through fontconfig.

#include <optional>
#include <string>
#include <string_view>

namespace zv {

/// One face of an installed font file; `index` picks the face inside a collection (.ttc).
struct FontFile {
    std::string path;
    int index = 0;
};

/// Finds an upright face of normal width of `family` (exact family name) in regular or bold weight.
/// Empty when no installed face matches; fontconfig's substitutes are never taken.
std::optional<FontFile> FindFontFile(std::string_view family, bool bold);

}  // namespace zv

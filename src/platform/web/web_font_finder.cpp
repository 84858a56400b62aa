// The browser has no fontconfig: the fonts come packaged with the game in the assets' fonts/ folder,
// each face in a file of its own named after its family (pack_fonts.py writes them).

#include <string>
#include <system_error>

#include "platform/engine/assets.hpp"
#include "platform/text/font_finder.hpp"

namespace zv {

std::optional<FontFile> FindFontFile(std::string_view family, bool bold) {
    std::string name;
    for (char c : family)
        if (c != ' ') name += c;
    name += bold ? "-Bold" : "-Regular";
    for (const char* ext : {".ttf", ".otf"}) {
        const std::filesystem::path file = Assets::path("fonts/" + name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return FontFile{file.string(), 0};
    }
    return std::nullopt;
}

}  // namespace zv

/*
 * Turns single-font runs of text into widths and white bitmaps, keeping the results so that
 * repeated text costs only a lookup. The constructor resolves a file for each face before anything
 * is drawn, and GetFont later opens those files per size on demand. MeasureRun and DrawRun build
 * the same text key, look in their own cache, and on a miss pass through PrepareFont, which sets
 * script and direction on the shared font. Open fonts and bitmaps are dropped by least recent use,
 * while widths are cleared all at once.
 */
#include "platform/text/font_library.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/text/text_error.hpp"

namespace zv {

namespace {

// The constructor walks this list to fill files_, so a family left out would keep an empty path
// and fail in GetFont.
constexpr FontFamily kFamilies[] = {FontFamily::Sans,           FontFamily::Arabic,
                                    FontFamily::CjkJapanese,    FontFamily::CjkSimplified,
                                    FontFamily::CjkTraditional, FontFamily::CjkKorean};

// Glyph coverage does not depend on the size: any open size answers it.
constexpr int kCoverageSize = 16;
// Bitmaps kept for reuse; a frame's texts take a small part of this.
constexpr std::size_t kImageBudgetBytes = 16u << 20;
// Fonts kept open at once (each holds a file and FreeType's face); best fit tries many sizes.
constexpr std::size_t kOpenFontLimit = 48;
// Measured widths kept before the memo starts over.
constexpr std::size_t kWidthMemoLimit = 16384;

// Puts the slot in the high half and the size in the low half, so slot 3 at size 16 gives (3 <<
// 32) | 16 and no two pairs collide.
std::uint64_t FontKey(int slot, int size) {
    return (static_cast<std::uint64_t>(slot) << 32) | static_cast<std::uint32_t>(size);
}

// Copies the coverage of a white ARGB8888 surface into a tight RGBA8 bitmap with one clear pixel of
// margin (so filtered sampling does not bleed), and reports where that bitmap sits in the surface.
RunImage TrimSurface(SDL_Surface* surface) {
    RunImage image;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return image;
    SDL_LockSurface(argb);
    auto alphaAt = [argb](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The bounds start inside out, so the first visible pixel sets all four; x1 still at -1
    // afterwards means no ink, and the image keeps its null bitmap.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        auto bitmap = std::make_shared<TextBitmap>();
        // Last minus first plus one, plus two for the margin: ink in columns 5 to 9 gives a width
        // of 7.
        bitmap->width = x1 - x0 + 3;
        bitmap->height = y1 - y0 + 3;
        bitmap->pixels.assign(static_cast<std::size_t>(bitmap->width * bitmap->height) * 4, 0);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                std::uint8_t* p =
                    &bitmap
                         ->pixels[static_cast<std::size_t>((y - y0 + 1) * bitmap->width + (x - x0 + 1)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = alphaAt(x, y);
            }
        }
        image.bitmap = std::move(bitmap);
        // Steps back over the margin, so ink starting at column 5 gives 4, and ink at column 0
        // gives -1.
        image.x = x0 - 1;
        image.y = y0 - 1;
    }
    SDL_UnlockSurface(argb);
    // The caller owns the surface it passed in; only a converted copy is freed here.
    if (argb != surface) SDL_FreeSurface(argb);
    return image;
}

}  // namespace

const char* FontLibrary::GetFamilyName(FontFamily family) {
    switch (family) {
        case FontFamily::Sans:
            return "Noto Sans";
        case FontFamily::Arabic:
            return "Noto Sans Arabic";
        case FontFamily::CjkJapanese:
            return "Noto Sans CJK JP";
        case FontFamily::CjkSimplified:
            return "Noto Sans CJK SC";
        case FontFamily::CjkTraditional:
            return "Noto Sans CJK TC";
        case FontFamily::CjkKorean:
            return "Noto Sans CJK KR";
    }
    return "Noto Sans";
}

// Gives each face its index in files_: regular faces are even and bold ones odd, so Arabic bold is
// 1 * 2 + 1 = 3. Six families fill the twelve entries; a new family needs a larger array.
int FontLibrary::FaceSlot(FontFace face) {
    return static_cast<int>(face.family) * 2 + (face.bold ? 1 : 0);
}

FontLibrary::FontLibrary() {
    for (FontFamily family : kFamilies) {
        for (bool bold : {false, true}) {
            auto file = FindFontFile(GetFamilyName(family), bold);
            if (!file) {
                throw TextError(std::string("font not installed: ") + GetFamilyName(family) +
                                (bold ? " Bold" : " Regular") +
                                " (Debian packages fonts-noto-core and fonts-noto-cjk)");
            }
            files_[static_cast<std::size_t>(FaceSlot({family, bold}))] = *file;
        }
    }
    // Started only after the file search, so a missing font throws with nothing to undo.
    if (TTF_Init() != 0) throw TextError(std::string("SDL_ttf failed to start: ") + TTF_GetError());
    try {
        // Arabic needs HarfBuzz shaping; without it SDL_ttf refuses a script and letters would not join.
        if (TTF_SetFontScriptName(GetFont({FontFamily::Arabic, false}, kCoverageSize), "Arab") != 0) {
            throw TextError("SDL_ttf was built without HarfBuzz: Arabic text cannot be shaped");
        }
    } catch (...) {
        CloseFonts();
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    CloseFonts();
    TTF_Quit();
}

// Must run before TTF_Quit, since fonts have to be closed while SDL_ttf is still running.
void FontLibrary::CloseFonts() {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    fonts_.clear();
}

// The library keeps ownership of the font. Use the pointer at once: a later call for another face
// or size may close it to make room.
_TTF_Font* FontLibrary::GetFont(FontFace face, int size) {
    const int slot = FaceSlot(face);
    const std::uint64_t key = FontKey(slot, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++fontUses_;
        return it->second.font;
    }
    if (fonts_.size() >= kOpenFontLimit) {
        // Widths and bitmaps are cached apart from the fonts, so the least recently used font can go.
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    const FontFile& file = files_[static_cast<std::size_t>(slot)];
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (font == nullptr) {
        throw TextError("cannot open font " + file.path + " at " + std::to_string(size) +
                        " px: " + TTF_GetError());
    }
    fonts_.emplace(key, OpenFont{font, ++fontUses_});
    return font;
}

TTF_Font* FontLibrary::PrepareFont(const FontRun& run) {
    TTF_Font* font = GetFont(run.face, run.size);
    // Fonts are shared between runs: set the script and direction before every use.
    TTF_SetFontScriptName(font, run.script);
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return font;
}

// Covers everything that changes the shaped result. Arabic bold, right to left, at size 20 starts
// "drArab20|"; the bar keeps the size's digits apart from text that begins with a digit.
std::string FontLibrary::MakeKey(const FontRun& run) {
    std::string key;
    key.reserve(run.utf8.size() + 16);
    key += static_cast<char>('a' + FaceSlot(run.face));
    key += run.rightToLeft ? 'r' : 'l';
    key += run.script;
    key += std::to_string(run.size);
    key += '|';
    key += run.utf8;
    return key;
}

// Remembers negative answers as well, so a character the face lacks costs one font query.
bool FontLibrary::ProvidesGlyph(FontFace face, char32_t c) {
    const std::uint64_t key = (static_cast<std::uint64_t>(FaceSlot(face)) << 32) | c;
    if (auto it = provided_.find(key); it != provided_.end()) return it->second;
    const bool has = TTF_GlyphIsProvided32(GetFont(face, kCoverageSize), c) != 0;
    provided_.emplace(key, has);
    return has;
}

LineMetrics FontLibrary::GetLineMetrics(FontFace face, int size) {
    TTF_Font* font = GetFont(face, size);
    // SDL_ttf gives the descent as a negative number below the baseline; negating turns -5 into
    // the positive 5 that LineMetrics holds.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

GlyphExtent FontLibrary::GetGlyphExtent(FontFace face, int size, char32_t c) {
    GlyphExtent extent;
    int minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(GetFont(face, size), c, &extent.minX, &extent.maxX, &minY, &maxY,
                           &extent.advance) != 0) {
        // Returns a fresh all-zero extent, so values from a failed query don't get through.
        return {};
    }
    return extent;
}

int FontLibrary::MeasureRun(const FontRun& run) {
    if (run.utf8.empty()) return 0;
    std::string key = MakeKey(run);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    // A run that cannot be sized counts as 0 wide, and that 0 is memoised like any other width.
    if (TTF_SizeUTF8(PrepareFont(run), run.utf8.c_str(), &w, &h) != 0) w = 0;
    if (widths_.size() >= kWidthMemoLimit) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

RunImage FontLibrary::DrawRun(const FontRun& run) {
    if (run.utf8.empty()) return {};
    std::string key = MakeKey(run);
    if (auto it = images_.find(key); it != images_.end()) {
        // Splicing moves the list node without invalidating iterators, so the stored age stays
        // correct.
        imageAges_.splice(imageAges_.begin(), imageAges_, it->second.age);
        return it->second.image;
    }
    RunImage image;
    if (SDL_Surface* surface =
            TTF_RenderUTF8_Blended(PrepareFont(run), run.utf8.c_str(), {255, 255, 255, 255})) {
        image = TrimSurface(surface);
        SDL_FreeSurface(surface);
    }
    const std::size_t bytes = image.bitmap ? image.bitmap->pixels.size() : 0;
    // Makes room before the new entry goes in, so it cannot evict itself. A bitmap larger than the
    // whole budget empties the cache and is still stored. Callers holding an evicted bitmap keep
    // it alive through their shared pointer.
    while (!imageAges_.empty() && imageBytes_ + bytes > kImageBudgetBytes) {
        auto oldest = images_.find(imageAges_.back());
        if (oldest->second.image.bitmap) imageBytes_ -= oldest->second.image.bitmap->pixels.size();
        images_.erase(oldest);
        imageAges_.pop_back();
    }
    // The list takes its copy before the key is moved into the map, and the entry's age must point
    // at this new front node. Eviction relies on both holding the same keys.
    imageAges_.push_front(key);
    images_.emplace(std::move(key), CachedImage{image, imageAges_.begin()});
    imageBytes_ += bytes;
    return image;
}

}  // namespace zv

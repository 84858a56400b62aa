#pragma once
// Internal to the text module: the game's font faces, opened per size, with measuring and drawing
// of single-font runs. Main thread only.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/text/font_finder.hpp"
#include "platform/text/text_layout.hpp"

struct _TTF_Font;

namespace zv {

/// The families the game sets text in; each comes in a regular and a bold face.
enum class FontFamily : std::uint8_t { Sans, Arabic, CjkJapanese, CjkSimplified, CjkTraditional, CjkKorean };

/// A family in one weight.
struct FontFace {
    FontFamily family = FontFamily::Sans;
    bool bold = false;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

/// A stretch of text set in one face, one size and one direction.
struct FontRun {
    FontFace face;
    int size = 0;
    bool rightToLeft = false;
    const char* script = "Latn";  ///< ISO 15924 code handed to HarfBuzz
    std::string utf8;
};

/// Vertical metrics of a face at one size, in pixels (descent counted downwards, positive).
struct LineMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;
};

/// Horizontal extent of one glyph: ink from minX to maxX around the pen, then the pen moves by advance.
struct GlyphExtent {
    int minX = 0, maxX = 0, advance = 0;
};

/// A drawn run: its bitmap (null when the run has no ink) and where the bitmap's top-left corner
/// lies relative to the pen at the run's start and the line's top (baseline at `ascent`).
struct RunImage {
    std::shared_ptr<const TextBitmap> bitmap;
    int x = 0, y = 0;
};

/// The game's faces, found through fontconfig at start; fonts opened on demand per (face, size).
class FontLibrary {
  public:
    /// Family name of each FontFamily as fontconfig knows it.
    static const char* GetFamilyName(FontFamily family);

    /// Starts SDL_ttf, checks that it shapes with HarfBuzz and finds every face; throws TextError naming
    /// what is missing.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// True when the face has a real glyph (not the missing-glyph box) for `c`.
    bool ProvidesGlyph(FontFace face, char32_t c);
    /// Ascent, descent and line height of the face at `size` px.
    LineMetrics GetLineMetrics(FontFace face, int size);
    /// Ink extent and advance of one glyph.
    GlyphExtent GetGlyphExtent(FontFace face, int size, char32_t c);
    /// Width in pixels of the shaped run as SDL_ttf sizes it (ink overhangs included). Memoised.
    int MeasureRun(const FontRun& run);
    /// Draws the shaped run in white; cached (least recently used bitmaps are dropped first).
    RunImage DrawRun(const FontRun& run);

  private:
    struct CachedImage {
        RunImage image;
        std::list<std::string>::iterator age;
    };

    _TTF_Font* GetFont(FontFace face, int size);
    _TTF_Font* PrepareFont(const FontRun& run);
    static std::string MakeKey(const FontRun& run);
    static int FaceSlot(FontFace face);

    std::array<FontFile, 12> files_;
    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    void CloseFonts();

    std::unordered_map<std::uint64_t, OpenFont> fonts_;
    std::uint64_t fontUses_ = 0;
    std::unordered_map<std::uint64_t, bool> provided_;
    std::unordered_map<std::string, int> widths_;
    std::unordered_map<std::string, CachedImage> images_;
    std::list<std::string> imageAges_;  // most recently used first
    std::size_t imageBytes_ = 0;
};

}  // namespace zv

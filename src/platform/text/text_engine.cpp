/*
 * Turns UTF-8 text into placed bitmap pieces and line boxes for a given box, and keeps recent
 * results. LayOutText tries the cache and on a miss runs LayOut: the text is decoded, Analyse
 * splits it at newlines and gives each character a face and a bidi level, BreakLines chooses the
 * lines at one font size, and PlaceRun draws the runs of each line. Best fit may break the lines
 * at several sizes over one analysis, which does not depend on size. Pieces and lines report
 * character indices into the decoded text, so no step may insert or drop a character.
 */
#include "platform/text/text_engine.hpp"

#include <fribidi.h>

#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/font_library.hpp"

namespace zv {

namespace {

//----------------------------------------------------------------------------------------------------
// Characters
//----------------------------------------------------------------------------------------------------

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    // Malformed input never fails: each byte that cannot start a valid sequence becomes one U+FFFD
    // and decoding resumes at the next byte. Indices into the result count code points, not bytes.
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // The count of leading one bits gives the length; a stray continuation byte or 0xF8 and
        // above gives 0. The bytes E3 81 82 have length 3 and build up 0x3, 0xC1 and then 0x3042.
        int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1Fu) : len == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (b & 0xC0) == 0x80;
            c = (c << 6) | (b & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a valid character right after a cut-off sequence is
            // still read. The overlong pair C0 80 therefore yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// The reverse of DecodeUtf8 for one code point: 0x3042 gives E3 81 82. Values are not checked
// here, because the decoder has already replaced surrogates and values above 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool InRange(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// Decides both the face order in ChooseFace and whether PlaceRun draws a run by whole words.
bool IsArabic(char32_t c) {
    return InRange(c, 0x0600, 0x06FF) || InRange(c, 0x0750, 0x077F) || InRange(c, 0x08A0, 0x08FF) ||
           InRange(c, 0xFB50, 0xFDFF) || InRange(c, 0xFE70, 0xFEFF);
}

// Hangul syllables count as CJK here, so BreakLines may end a line between any two of them and not
// just at spaces. The range from 0x3000 also takes in the ideographic space, which is why the
// break test checks IsSpace as well.
bool IsCjk(char32_t c) {
    return InRange(c, 0x2E80, 0x2FDF) || InRange(c, 0x3000, 0x9FFF) || InRange(c, 0xAC00, 0xD7AF) ||
           InRange(c, 0xF900, 0xFAFF) || InRange(c, 0xFE30, 0xFE4F) || InRange(c, 0xFF00, 0xFFEF) ||
           InRange(c, 0x20000, 0x3FFFF);
}

bool IsCyrillic(char32_t c) {
    return InRange(c, 0x0400, 0x052F);
}

// Stands in for control characters (a NUL would cut the text short in SDL_ttf): kept so that indices
// match the source text, but never measured or drawn.
constexpr char32_t kInvisible = 0x200B;

// Blanks take up width but get no piece. Having kInvisible in this set is what keeps PlaceRun from
// drawing it on its own.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == kInvisible;
}

// Marks drawn on the character before them: they travel with it in one piece.
bool IsMark(char32_t c) {
    return InRange(c, 0x0300, 0x036F) || InRange(c, 0x1AB0, 0x1AFF) || InRange(c, 0x1DC0, 0x1DFF) ||
           InRange(c, 0x20D0, 0x20FF) || InRange(c, 0xFE20, 0xFE2F) || InRange(c, 0xFE00, 0xFE0F) ||
           InRange(c, 0x3099, 0x309A) || InRange(c, 0x064B, 0x065F) || c == 0x0670 || c == 0x200D;
}

// Japanese and Chinese line breaking: no line starts with closing punctuation or a small kana, and
// none ends with opening punctuation.
bool MayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．！？：；）」』】〉》〕］｝ー…・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?.,:;)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool MayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〈《〔［｛([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

//----------------------------------------------------------------------------------------------------
// Paragraphs and runs
//----------------------------------------------------------------------------------------------------

// One line of the source text: its characters with the face and bidi level chosen for each.
struct Paragraph {
    // Added to a paragraph-local index to get the index that pieces and lines report.
    int offset = 0;  // index of the first character in the whole text
    std::vector<char32_t> chars;
    // Parallel to chars, as is levels: one entry for each character, at the same index.
    std::vector<FontFace> faces;
    std::vector<FriBidiLevel> levels;
    FontFace baseFace;
};

// Characters [begin, end) of a paragraph in one face and one bidi level.
struct Run {
    int begin = 0, end = 0;
    FontFace face;
    FriBidiLevel level = 0;
    // Bidi levels are odd for right-to-left text and even for left-to-right, so a number inside
    // Arabic text has level 2 and still runs left to right.
    bool RightToLeft() const { return (level & 1) != 0; }
};

// A line chosen by the line breaker, before placement.
struct LineSpan {
    // Blanks at a wrapped line end are left out of the span, so two neighbouring spans may have a
    // gap between them.
    int paragraph = 0;
    int begin = 0, end = 0;  // paragraph-local
    float width = 0;
    LineMetrics metrics;
};

// Han characters share code points between languages but are drawn differently, so the language
// picks the face. A tag that matches no case, such as "fr", gets the Simplified one.
FontFamily CjkFamilyFor(const std::string& language) {
    auto startsWith = [&](std::string_view p) { return language.compare(0, p.size(), p) == 0; };
    if (startsWith("ja")) return FontFamily::CjkJapanese;
    if (startsWith("ko")) return FontFamily::CjkKorean;
    if (language == "zh-TW" || language == "zh-HK" || language == "zh-Hant" || startsWith("zh_TW") ||
        startsWith("zh-Hant"))
        return FontFamily::CjkTraditional;
    return FontFamily::CjkSimplified;
}

// Everything in the style that affects the result has to be part of the key; a style field added
// without a place here would make the cache return layouts made for another value. Floats are
// written with six decimals, so boxes that differ by less share an entry.
std::string MakeLayoutKey(std::string_view text, float width, float height, const TextStyle& s) {
    std::string key(text);
    key += '\0';
    for (float f : {width, height, s.lineSpacing}) key += std::to_string(f) + ',';
    for (int i : {s.size, s.minSize, s.maxSize, static_cast<int>(s.align), static_cast<int>(s.verticalAlign)})
        key += std::to_string(i) + ',';
    key += s.bold ? 'b' : 'r';
    key += s.wrap ? 'w' : 'n';
    key += s.bestFit ? 'f' : 'x';
    key += std::to_string((s.color.r << 24) | (s.color.g << 16) | (s.color.b << 8) | s.color.a);
    key += s.language;
    return key;
}

}  // namespace

//----------------------------------------------------------------------------------------------------
// The engine
//----------------------------------------------------------------------------------------------------

struct TextEngine::Impl {
    FontLibrary fonts;

    // Ties an entry to its node in layoutAges, so that a hit can move the node without searching
    // the list.
    struct CachedLayout {
        TextLayout layout;
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, CachedLayout> layouts;
    // Holds exactly the keys of layouts, one node for each; insertion and eviction must change
    // both containers together.
    std::list<std::string> layoutAges;  // most recently used first
    static constexpr std::size_t kLayoutLimit = 256;

    TextLayout LayOut(std::string_view text, float width, float height, const TextStyle& style);

    std::vector<Paragraph> Analyse(const std::vector<char32_t>& chars, const TextStyle& style,
                                   std::vector<char32_t>& missing);
    FontFace ChooseFace(char32_t c, const FontFace* preferred, FontFamily cjk, bool bold);

    std::vector<Run> RunsOf(const Paragraph& p, int begin, int end) const;
    FontRun MakeFontRun(const Paragraph& p, const Run& run, int size, int begin, int end) const;
    float PenAfter(const Paragraph& p, const Run& run, int size, int end);
    float RunWidth(const Paragraph& p, const Run& run, int size);
    float LineWidth(const Paragraph& p, int begin, int end, int size);
    LineMetrics MetricsOf(const Paragraph& p, int begin, int end, int size);
    std::vector<LineSpan> BreakLines(const std::vector<Paragraph>& paragraphs, int size, float maxWidth);
    void PlaceRun(const Paragraph& p, const Run& run, int size, float x, const TextLine& line, int lineIndex,
                  const TextStyle& style, TextLayout& out);
};

TextEngine::TextEngine() : impl_(std::make_unique<Impl>()) {}
TextEngine::~TextEngine() = default;

// A hit changes the age list as well, and there is no lock, so calls on one engine must not
// overlap.
TextLayout TextEngine::LayOutText(std::string_view text, float width, float height, const TextStyle& style) {
    std::string key = MakeLayoutKey(text, width, height, style);
    auto& cache = impl_->layouts;
    auto& ages = impl_->layoutAges;
    if (auto it = cache.find(key); it != cache.end()) {
        // Splicing relinks the node in place, so the stored iterator stays valid and now points at
        // the front.
        ages.splice(ages.begin(), ages, it->second.age);
        return it->second.layout;
    }
    TextLayout layout = impl_->LayOut(text, width, height, style);
    // Making room before inserting keeps the cache at 256 entries at most. The map entry goes
    // first because its key is read from the list node that is then removed.
    if (cache.size() >= Impl::kLayoutLimit) {
        cache.erase(ages.back());
        ages.pop_back();
    }
    // The list takes its copy of the key before the map moves from it.
    ages.push_front(key);
    cache.emplace(std::move(key), Impl::CachedLayout{layout, ages.begin()});
    return layout;
}

// Returns the preferred face if it has the glyph, otherwise the first family in script order that
// does. For a Han character that is the CJK family, then Sans, then Arabic; for a Latin letter it
// is Sans first.
FontFace TextEngine::Impl::ChooseFace(char32_t c, const FontFace* preferred, FontFamily cjk, bool bold) {
    if (preferred != nullptr && fonts.ProvidesGlyph(*preferred, c)) return *preferred;
    FontFamily order[3] = {FontFamily::Sans, cjk, FontFamily::Arabic};
    if (IsArabic(c)) {
        order[0] = FontFamily::Arabic;
        order[2] = FontFamily::Sans;
    } else if (IsCjk(c)) {
        order[0] = cjk;
        order[1] = FontFamily::Sans;
    }
    for (FontFamily family : order) {
        if (fonts.ProvidesGlyph({family, bold}, c)) return {family, bold};
    }
    // No face has the glyph. The script's first choice is returned anyway, and Analyse then lists
    // the character as missing.
    return {order[0], bold};
}

// Builds one Paragraph for each newline-separated stretch and collects in missing, once each, the
// characters that their chosen face cannot draw. The font size plays no part, so LayOut can reuse
// the result for every size it tries.
std::vector<Paragraph> TextEngine::Impl::Analyse(const std::vector<char32_t>& chars, const TextStyle& style,
                                                 std::vector<char32_t>& missing) {
    const FontFamily cjk = CjkFamilyFor(style.language);
    std::vector<Paragraph> paragraphs;
    std::size_t start = 0;
    // The comparison includes the end on purpose: empty text still gives one empty paragraph, and
    // "a\n" gives two, so a trailing newline adds a blank line.
    while (start <= chars.size()) {
        std::size_t stop = start;
        while (stop < chars.size() && chars[stop] != '\n') ++stop;
        Paragraph& p = paragraphs.emplace_back();
        p.offset = static_cast<int>(start);
        p.baseFace = {FontFamily::Sans, style.bold};
        for (std::size_t i = start; i < stop; ++i) {
            char32_t c = chars[i];
            // Tabs have to be turned into spaces before the next test, which would otherwise make
            // them invisible. The carriage return of a CRLF pair does become invisible. Replacing
            // rather than removing keeps local indices equal to source indices minus the offset.
            if (c == '\t') c = ' ';
            if (c < 0x20 || c == 0x7F) c = kInvisible;
            p.chars.push_back(c);
        }
        const int n = static_cast<int>(p.chars.size());
        std::vector<FriBidiCharType> types(p.chars.size());
        std::vector<FriBidiBracketType> brackets(p.chars.size());
        p.levels.assign(p.chars.size(), 0);
        if (n > 0) {
            const auto* text = reinterpret_cast<const FriBidiChar*>(p.chars.data());
            fribidi_get_bidi_types(text, n, types.data());
            fribidi_get_bracket_types(text, n, types.data(), brackets.data());
            // A neutral start value lets fribidi take the paragraph direction from the first
            // strong letter in the text.
            FriBidiParType direction = FRIBIDI_PAR_ON;
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                                    p.levels.data()) == 0) {
                // If fribidi fails, the paragraph is laid out entirely left to right.
                std::fill(p.levels.begin(), p.levels.end(), FriBidiLevel{0});
            }
        }

        // Letters take the first face that has them, in an order set by their script. Digits, spaces,
        // punctuation and marks then stay in the face of the letter before them (else the one after),
        // so that an Arabic phrase with its spaces is shaped as one run.
        p.faces.assign(p.chars.size(), p.baseFace);
        std::vector<bool> chosen(p.chars.size(), false);
        for (int i = 0; i < n; ++i) {
            if (!FRIBIDI_IS_LETTER(types[static_cast<std::size_t>(i)]) ||
                IsMark(p.chars[static_cast<std::size_t>(i)]))
                continue;
            p.faces[static_cast<std::size_t>(i)] =
                ChooseFace(p.chars[static_cast<std::size_t>(i)], nullptr, cjk, style.bold);
            chosen[static_cast<std::size_t>(i)] = true;
        }
        // Going left to right means that the character before i already has its final face,
        // whether it was a letter or was settled in this pass. A string of spaces thus inherits
        // the face of the word before it.
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            if (chosen[u]) continue;
            const FontFace* neighbour = i > 0 ? &p.faces[u - 1] : nullptr;
            if (neighbour == nullptr || !fonts.ProvidesGlyph(*neighbour, p.chars[u])) {
                // Only the nearest following letter is asked. If its face lacks the glyph too,
                // ChooseFace falls back to the script order.
                for (std::size_t j = u + 1; j < p.chars.size(); ++j) {
                    if (chosen[j]) {
                        if (fonts.ProvidesGlyph(p.faces[j], p.chars[u])) neighbour = &p.faces[j];
                        break;
                    }
                }
            }
            p.faces[u] = ChooseFace(p.chars[u], neighbour, cjk, style.bold);
            chosen[u] = true;
        }
        for (std::size_t i = 0; i < p.chars.size(); ++i) {
            const char32_t c = p.chars[i];
            if (c == kInvisible || c == 0x200D || fonts.ProvidesGlyph(p.faces[i], c)) continue;
            if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
        }
        start = stop + 1;
    }
    return paragraphs;
}

// Cuts [begin, end) into maximal stretches of equal face and level, in logical order and without
// gaps. LayOut puts them in display order later; an empty range gives no runs.
std::vector<Run> TextEngine::Impl::RunsOf(const Paragraph& p, int begin, int end) const {
    std::vector<Run> runs;
    for (int i = begin; i < end; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (!runs.empty() && runs.back().face == p.faces[u] && runs.back().level == p.levels[u]) {
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, p.faces[u], p.levels[u]});
        }
    }
    return runs;
}

// Describes characters [begin, end) of a run for the font library. The range may be the whole run,
// a prefix for measuring or a single piece for drawing.
FontRun TextEngine::Impl::MakeFontRun(const Paragraph& p, const Run& run, int size, int begin,
                                      int end) const {
    FontRun out;
    out.face = run.face;
    out.size = size;
    out.rightToLeft = run.RightToLeft();
    out.script = run.face.family == FontFamily::Arabic ? "Arab"
                 : run.face.family == FontFamily::Sans ? "Latn"
                                                       : "Hani";
    // The script is taken from the whole run and not from the requested part, so a prefix or a
    // single piece is shaped with the same script as the full run. One Cyrillic letter is enough
    // to mark the run.
    for (int i = run.begin; i < run.end && run.face.family == FontFamily::Sans; ++i) {
        if (IsCyrillic(p.chars[static_cast<std::size_t>(i)])) {
            out.script = "Cyrl";
            break;
        }
    }
    for (int i = begin; i < end; ++i) {
        const char32_t c = p.chars[static_cast<std::size_t>(i)];
        // Brackets keep their logical code: HarfBuzz mirrors them in a right-to-left run.
        if (c != kInvisible) AppendUtf8(out.utf8, c);
    }
    return out;
}

// Pen position after characters [run.begin, end) of a left-to-right run. SDL_ttf sizes a text by its
// ink where the ink passes the pen (a negative left bearing on the first glyph, an overhang on the last),
// so those are taken off again; what remains includes the run's kerning.
float TextEngine::Impl::PenAfter(const Paragraph& p, const Run& run, int size, int end) {
    if (end <= run.begin) return 0;
    const int w = fonts.MeasureRun(MakeFontRun(p, run, size, run.begin, end));
    const GlyphExtent first =
        fonts.GetGlyphExtent(run.face, size, p.chars[static_cast<std::size_t>(run.begin)]);
    const GlyphExtent last = fonts.GetGlyphExtent(run.face, size, p.chars[static_cast<std::size_t>(end - 1)]);
    // For example, a measured width of 50 with a first minX of -2 and a last glyph reaching 1 past
    // its advance gives a pen position of 47.
    return static_cast<float>(w - std::max(0, -first.minX) - std::max(0, last.maxX - last.advance));
}

// The width by which both line measuring and placement advance. A right-to-left run keeps the
// measured width as it is, since the ink correction in PenAfter is meant for left-to-right runs.
float TextEngine::Impl::RunWidth(const Paragraph& p, const Run& run, int size) {
    if (run.RightToLeft())
        return static_cast<float>(fonts.MeasureRun(MakeFontRun(p, run, size, run.begin, run.end)));
    return PenAfter(p, run, size, run.end);
}

// Kerning and joining work inside a run, so the width is measured afresh for each range and cannot
// be summed from single characters.
float TextEngine::Impl::LineWidth(const Paragraph& p, int begin, int end, int size) {
    float width = 0;
    for (const Run& run : RunsOf(p, begin, end)) width += RunWidth(p, run, size);
    return width;
}

// The face whose metrics a line of `face` is laid out by. Noto Sans Arabic declares room for stacked
// marks far above and below its letters (a line of 77 px at 36 px against 50 for Latin), although its
// letters are no larger than Latin ones at the same size: laid out by its own metrics, an Arabic text
// would be fitted into its box at a much smaller size than the same text in any other script. Arabic
// lines take the Latin face's metrics, so equal sizes look equal; glyphs are still placed on the
// baseline by their own font.
namespace {
FontFace LineFace(FontFace face) {
    if (face.family == FontFamily::Arabic) face.family = FontFamily::Sans;
    return face;
}
}  // namespace

// Takes the largest ascent, descent and line skip among the faces used in the range, so a line
// with mixed scripts has room for each of them.
LineMetrics TextEngine::Impl::MetricsOf(const Paragraph& p, int begin, int end, int size) {
    LineMetrics m = fonts.GetLineMetrics(LineFace(p.baseFace), size);
    // An empty range keeps the metrics of the base face, which gives a blank line its height.
    // Otherwise the base face counts only if a character uses it.
    if (begin < end) m = {};
    // The array cannot fill up: after LineFace a paragraph has only Sans and its one CJK family,
    // both in the same weight.
    FontFace seen[12];
    int seenCount = 0;
    for (int i = begin; i < end; ++i) {
        const FontFace face = LineFace(p.faces[static_cast<std::size_t>(i)]);
        if (std::find(seen, seen + seenCount, face) != seen + seenCount) continue;
        seen[seenCount++] = face;
        const LineMetrics f = fonts.GetLineMetrics(face, size);
        m.ascent = std::max(m.ascent, f.ascent);
        m.descent = std::max(m.descent, f.descent);
        m.lineSkip = std::max(m.lineSkip, f.lineSkip);
    }
    return m;
}

// Fills each line greedily with as many break places as fit, paragraph by paragraph. The half
// pixel of slack on the width is the same as in the fit test of LayOut, so a line accepted here is
// not refused there.
std::vector<LineSpan> TextEngine::Impl::BreakLines(const std::vector<Paragraph>& paragraphs, int size,
                                                   float maxWidth) {
    std::vector<LineSpan> lines;
    for (int pi = 0; pi < static_cast<int>(paragraphs.size()); ++pi) {
        const Paragraph& p = paragraphs[static_cast<std::size_t>(pi)];
        const auto& c = p.chars;
        const int n = static_cast<int>(c.size());
        auto at = [&](int i) { return c[static_cast<std::size_t>(i)]; };
        auto emit = [&](int begin, int end) {
            lines.push_back({pi, begin, end, LineWidth(p, begin, end, size), MetricsOf(p, begin, end, size)});
        };
        // A width of zero or less means no wrapping, and an empty paragraph still has to produce
        // its blank line.
        if (maxWidth <= 0 || n == 0) {
            emit(0, n);
            continue;
        }
        // Places where a line may end: after spaces, and between CJK characters.
        std::vector<int> breaks;
        for (int i = 1; i < n; ++i) {
            const bool afterSpace = IsSpace(at(i - 1)) && !IsSpace(at(i));
            const bool cjk = (IsCjk(at(i - 1)) || IsCjk(at(i))) && !IsSpace(at(i - 1)) && !IsSpace(at(i)) &&
                             !IsMark(at(i)) && !MayNotStartLine(at(i)) && !MayNotEndLine(at(i - 1));
            if (afterSpace || cjk) breaks.push_back(i);
        }
        // The paragraph end is always a candidate. For "ab cd" the list is 3 and 5.
        breaks.push_back(n);
        // Blanks before a break neither count towards the width nor appear in the line: "ab "
        // breaking at 3 is measured and emitted as [0, 2), and the next line starts at 3.
        auto trimmedEnd = [&](int begin, int end) {
            if (end == n) return end;  // the paragraph's own trailing blanks are part of the text
            while (end > begin && IsSpace(at(end - 1))) --end;
            return end;
        };
        int start = 0;
        std::size_t next = 0;
        while (start < n) {
            while (next < breaks.size() && breaks[next] <= start) ++next;
            int chosen = -1;
            // Each candidate is measured from the line start, and the search stops at the first
            // one that is too wide; the last one that fitted is kept.
            for (std::size_t b = next; b < breaks.size(); ++b) {
                if (LineWidth(p, start, trimmedEnd(start, breaks[b]), size) > maxWidth + 0.5f) break;
                chosen = breaks[b];
            }
            if (chosen < 0) {
                // One word wider than the box: break it between characters (never before a mark).
                const int limit = next < breaks.size() ? breaks[next] : n;
                // One character with its marks is taken even if it alone is too wide. Without
                // that, start would not move and the loop would never end.
                chosen = start + 1;
                while (chosen < limit && IsMark(at(chosen))) ++chosen;
                for (int q = chosen + 1; q <= limit; ++q) {
                    if (q < limit && IsMark(at(q))) continue;
                    if (LineWidth(p, start, trimmedEnd(start, q), size) > maxWidth + 0.5f) break;
                    chosen = q;
                }
            }
            emit(start, trimmedEnd(start, chosen));
            start = chosen;
        }
    }
    return lines;
}

// Draws the run that starts at x and adds one piece for each word or character to out. Blanks get
// no piece, but the measured prefixes include them, so what follows them still lands in the right
// place.
void TextEngine::Impl::PlaceRun(const Paragraph& p, const Run& run, int size, float x, const TextLine& line,
                                int lineIndex, const TextStyle& style, TextLayout& out) {
    // Letters that join (Arabic) are drawn a word at a time; every other script a character at a time.
    bool joining = false;
    if (run.face.family == FontFamily::Arabic) {
        for (int i = run.begin; i < run.end && !joining; ++i)
            joining = IsArabic(p.chars[static_cast<std::size_t>(i)]);
    }
    const float runWidth = RunWidth(p, run, size);
    // This is the ascent of the run's own face, while line.baseline comes from the line's metrics.
    // Measuring up from the baseline makes runs of different faces in one line sit on the same
    // baseline.
    const int ascent = fonts.GetLineMetrics(run.face, size).ascent;
    int i = run.begin;
    while (i < run.end) {
        int j = i + 1;
        if (IsSpace(p.chars[static_cast<std::size_t>(i)])) {
            while (j < run.end && IsSpace(p.chars[static_cast<std::size_t>(j)])) ++j;
            i = j;
            continue;
        }
        while (j < run.end && (joining ? !IsSpace(p.chars[static_cast<std::size_t>(j)])
                                       : IsMark(p.chars[static_cast<std::size_t>(j)])))
            ++j;
        const FontRun piece = MakeFontRun(p, run, size, i, j);
        const RunImage image = fonts.DrawRun(piece);
        if (image.bitmap) {
            float left = 0;
            if (run.RightToLeft()) {
                // In a right-to-left run the first logical character is at the right edge, so the
                // text before the piece lies to its right. With a run width of 100, 30 before and
                // a piece of 20, the piece starts at x + 50.
                const float before =
                    i > run.begin
                        ? static_cast<float>(fonts.MeasureRun(MakeFontRun(p, run, size, run.begin, i)))
                        : 0;
                left = x + runWidth - before - static_cast<float>(fonts.MeasureRun(piece));
            } else {
                const GlyphExtent first =
                    fonts.GetGlyphExtent(run.face, size, p.chars[static_cast<std::size_t>(i)]);
                // PenAfter measures the run up to i as a whole, so kerning between earlier pieces
                // is kept. A first glyph that reaches left of the pen has its image moved left by
                // that much.
                left = x + PenAfter(p, run, size, i) - static_cast<float>(std::max(0, -first.minX));
            }
            left += static_cast<float>(image.x);
            const float top = line.baseline - static_cast<float>(ascent) + static_cast<float>(image.y);
            const auto w = static_cast<float>(image.bitmap->width);
            const auto h = static_cast<float>(image.bitmap->height);
            TextPiece& out_piece = out.pieces.emplace_back();
            out_piece.bitmap = image.bitmap;
            out_piece.quad = {TextVertex{left, top, 0, 0}, TextVertex{left + w, top, 1, 0},
                              TextVertex{left + w, top + h, 1, 1}, TextVertex{left, top + h, 0, 1}};
            // Turns paragraph-local indices into indices of the whole decoded text.
            out_piece.begin = p.offset + i;
            out_piece.end = p.offset + j;
            out_piece.line = lineIndex;
            out_piece.rightToLeft = run.RightToLeft();
            out_piece.color = style.color;
        }
        i = j;
    }
}

// Runs the whole layout without the cache: analyse once, settle the size and the lines, then align
// and place them from top to bottom.
TextLayout TextEngine::Impl::LayOut(std::string_view text, float width, float height,
                                    const TextStyle& style) {
    TextLayout out;
    const std::vector<char32_t> chars = DecodeUtf8(text);
    const std::vector<Paragraph> paragraphs = Analyse(chars, style, out.missing);
    const float wrapWidth = style.wrap ? width : 0;

    // The spacing factor applies between lines and not after the last one: two lines with a skip
    // of 50 and a spacing of 1.2 take 60 + 50 = 110.
    auto blockHeight = [&](const std::vector<LineSpan>& lines) {
        float h = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const auto skip = static_cast<float>(lines[k].metrics.lineSkip);
            h += k + 1 < lines.size() ? skip * style.lineSpacing : skip;
        }
        return h;
    };
    auto fits = [&](const std::vector<LineSpan>& lines) {
        float widest = 0;
        for (const LineSpan& l : lines) widest = std::max(widest, l.width);
        // The width is tested even when wrapping is on, because a single character can still be
        // wider than the box.
        return widest <= width + 0.5f && blockHeight(lines) <= height + 0.5f;
    };

    int size = std::max(1, style.size);
    std::vector<LineSpan> lines;
    if (style.bestFit) {
        // The largest size that fits: layouts grow with the size, so a bisection finds it.
        int lo = std::max(1, std::min(style.minSize, style.maxSize));
        int hi = std::max(lo, style.maxSize);
        // The largest size is tried first, so text that fits at once needs no search.
        lines = BreakLines(paragraphs, hi, wrapWidth);
        size = hi;
        if (!fits(lines)) {
            size = lo;
            while (lo < hi) {
                // Rounding up is needed for the loop to end: with lo = 10 and hi = 11, rounding
                // down would give 10 again and lo = mid would change nothing.
                const int mid = (lo + hi + 1) / 2;
                if (fits(BreakLines(paragraphs, mid, wrapWidth)))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // If no size fits, this is the smallest one. The lines are then laid out regardless
            // and out.fits reports false.
            size = lo;
            lines = BreakLines(paragraphs, size, wrapWidth);
        }
    } else {
        lines = BreakLines(paragraphs, size, wrapWidth);
    }
    out.size = size;
    out.height = blockHeight(lines);
    out.fits = fits(lines);

    // A block taller than the box gives a negative offset: a height of 110 in a box of 100 starts
    // at -5 when centred and at -10 when aligned to the bottom.
    float top = style.verticalAlign == TextVerticalAlign::Top      ? 0
                : style.verticalAlign == TextVerticalAlign::Middle ? (height - out.height) / 2
                                                                   : height - out.height;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const LineSpan& span = lines[k];
        const Paragraph& p = paragraphs[static_cast<std::size_t>(span.paragraph)];
        TextLine line;
        // A centred or right-aligned line is placed by what it shows: blanks at its ends ("Level
        // Cleared ", " You have cleared ") would push the words off the middle. Blanks at the
        // visual left still indent a left-aligned line.
        float blankLeft = 0, blankRight = 0;
        if (style.align != TextAlign::Left) {
            const auto blank = [&](int i) { return IsSpace(p.chars[static_cast<std::size_t>(i)]); };
            // On a line of blanks only, first runs to the end and last stays there, so the width
            // is taken off once.
            int first = span.begin, last = span.end;
            while (first < last && blank(first)) ++first;
            while (last > first && blank(last - 1)) --last;
            const auto onRight = [&](int i) { return (p.levels[static_cast<std::size_t>(i)] & 1) != 0; };
            if (first > span.begin) {
                // Blanks at the logical start are seen at the right if their level is odd, so the
                // level and not the index decides the side.
                const float w = LineWidth(p, span.begin, first, size);
                (onRight(span.begin) ? blankRight : blankLeft) += w;
            }
            if (last < span.end && last > span.begin) {
                const float w = LineWidth(p, last, span.end, size);
                (onRight(last) ? blankLeft : blankRight) += w;
            }
        }
        const float shown = span.width - blankLeft - blankRight;
        // The box is moved so that the visible part is aligned. Centring a 110 wide line with a 10
        // wide trailing blank in 200 gives shown = 100 and left = 50, so the words fill 50 to 150
        // and the blank hangs out to 160.
        line.left = style.align == TextAlign::Left     ? 0
                    : style.align == TextAlign::Center ? (width - shown) / 2 - blankLeft
                                                       : width - shown - blankLeft;
        line.right = line.left + span.width;
        line.top = top;
        line.baseline = top + static_cast<float>(span.metrics.ascent);
        line.height = static_cast<float>(span.metrics.lineSkip);
        line.begin = p.offset + span.begin;
        line.end = p.offset + span.end;
        out.width = std::max(out.width, span.width);

        // Runs in display order: reverse every stretch at level >= L, from the highest level down to
        // the lowest odd one (the line reordering of the Unicode bidi algorithm).
        std::vector<Run> runs = RunsOf(p, span.begin, span.end);
        // With no odd level the value 255 keeps the loop below from running, and the runs stay in
        // logical order.
        int highest = 0, lowestOdd = 255;
        for (const Run& r : runs) {
            highest = std::max(highest, static_cast<int>(r.level));
            if (r.level & 1) lowestOdd = std::min(lowestOdd, static_cast<int>(r.level));
        }
        // For runs A, B, C at levels 1, 2, 1, as with a number inside Arabic text, level 2
        // reverses B alone and level 1 reverses all three, giving C, B, A.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t a = 0; a < runs.size();) {
                if (runs[a].level < level) {
                    ++a;
                    continue;
                }
                std::size_t b = a;
                while (b < runs.size() && runs[b].level >= level) ++b;
                std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(a),
                             runs.begin() + static_cast<std::ptrdiff_t>(b));
                a = b;
            }
        }
        float x = line.left;
        for (const Run& run : runs) {
            PlaceRun(p, run, size, x, line, static_cast<int>(k), style, out);
            // This is the same width that LineWidth summed for the span, so the last run ends at
            // line.right.
            x += RunWidth(p, run, size);
        }
        out.lines.push_back(line);
        // Applies the same spacing as blockHeight, which keeps the lines inside the height used
        // for vertical alignment.
        top += line.height * style.lineSpacing;
    }
    return out;
}

}  // namespace zv

/*
 * Lays out texts with the installed fonts and measures the result: a text, a box and a style go
 * in, and lines, positioned pieces with bitmaps, and a list of missing characters come back. Exact
 * glyph shapes depend on the fonts, so the checks compare relations such as order, edges and
 * shared bitmaps, often with a small tolerance. One engine is shared by the tests of a suite, so
 * bitmaps cached by one test may serve the next. The last two tests work without that engine,
 * checking the font lookup and a start with no fonts at all.
 */
#include "platform/text/text_engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/font_finder.hpp"
#include "platform/text/text_canvas.hpp"
#include "platform/text/text_error.hpp"

namespace zv {
namespace {

class TextEngineTest : public ::testing::Test {
  protected:
    // Runs once per test suite, so fonts are not loaded again for every test. The engine is
    // released when the suite ends.
    static void SetUpTestSuite() { engine = std::make_unique<TextEngine>(); }
    static void TearDownTestSuite() { engine.reset(); }

    // The default box is roomy enough for a short text to stay on one line, so tests pass a size
    // only when the box matters.
    static TextLayout Lay(const std::string& text, float w = 800, float h = 200, TextStyle style = {}) {
        return engine->LayOutText(text, w, h, style);
    }
    static TextStyle Sized(int size, std::string language = "") {
        TextStyle s;
        s.size = size;
        s.language = std::move(language);
        return s;
    }

    // Static because the suite-level set-up has no fixture object to store it in; inline so that
    // it needs no definition outside the class.
    static inline std::unique_ptr<TextEngine> engine;
};

struct Box {
    float left, top, right, bottom;
};

// Corner 0 is taken as top left and corner 2 as bottom right, which holds for upright pieces only.
Box BoundsOf(const TextPiece& p) {
    return {p.quad[0].x, p.quad[0].y, p.quad[2].x, p.quad[2].y};
}

// Lowest row of `bitmap` with ink among columns [x0, x1), or -1.
int LowestInkRow(const TextBitmap& bitmap, int x0, int x1) {
    // Scans from the bottom up, so the first hit is the answer.
    for (int y = bitmap.height - 1; y >= 0; --y) {
        // The column range is clamped to the bitmap, so callers may pass one that reaches past its
        // edges.
        for (int x = std::max(0, x0); x < std::min(bitmap.width, x1); ++x) {
            // Pixels take four bytes with alpha last: in a bitmap 10 wide, column 2 of row 1 has
            // its alpha at (10 + 2) * 4 + 3 = 51. The threshold ignores faint smoothed edges,
            // which would push the row too low.
            if (bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x) * 4 + 3] > 128) return y;
        }
    }
    return -1;
}

// Counts every pixel that is not fully transparent, so unlike LowestInkRow it includes faint
// edges.
std::size_t CountInk(const TextBitmap& bitmap) {
    std::size_t n = 0;
    for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4) n += bitmap.pixels[i] != 0;
    return n;
}

//----------------------------------------------------------------------------------------------------
// Coverage of the thirteen languages
//----------------------------------------------------------------------------------------------------

struct Sample {
    // Used both as the style's language hint and as the test name suffix, so it must be unique and
    // purely alphanumeric.
    const char* language;
    const char* text;
};

class LanguageSample : public TextEngineTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(LanguageSample, LaysOutWithoutMissingGlyphsAndDrawsEveryCharacter) {
    TextStyle style = Sized(32, GetParam().language);
    // Plain red, so that the canvas check below can tell the style's colour from any default.
    style.color = {255, 0, 0, 255};
    const TextLayout layout = Lay(GetParam().text, 1000, 100, style);

    EXPECT_TRUE(layout.missing.empty())
        << "first missing: U+" << std::hex << (layout.missing.empty() ? 0u : unsigned(layout.missing[0]));
    ASSERT_FALSE(layout.pieces.empty());
    for (const TextPiece& piece : layout.pieces) {
        // Asserted before the pointer is followed on the next line.
        ASSERT_TRUE(piece.bitmap);
        EXPECT_GT(CountInk(*piece.bitmap), 0u) << "piece " << piece.begin;
    }
    // No character is shown twice.
    std::vector<int> shown;
    // begin and end form a half-open range of code point indexes. All ranges are written out index
    // by index and sorted, so an index covered by two pieces shows up as two equal neighbours.
    for (const TextPiece& piece : layout.pieces)
        for (int i = piece.begin; i < piece.end; ++i) shown.push_back(i);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(layout.lines.size(), 1u);

    const TextBitmap canvas = DrawTextLayout(layout, 1000, 100);
    EXPECT_GT(CountInk(canvas), 100u);
    bool red = false;
    // Looks for a single opaque pure red pixel. Smoothed edges have lower alpha, so the inside of
    // a stroke has to supply it.
    for (std::size_t i = 0; i < canvas.pixels.size() && !red; i += 4)
        red = canvas.pixels[i + 3] == 255 && canvas.pixels[i] == 255 && canvas.pixels[i + 1] == 0;
    EXPECT_TRUE(red) << "pieces are drawn with their colour";
}

// Each sample leans on letters particular to its language, such as the Polish ogoneks or the
// Turkish dotted and dotless i, because a font may cover a script and still lack some of them.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageSample,
    ::testing::Values(Sample{"en", "Level Cleared"}, Sample{"fr", "Niveau terminé, échoué, ça, où"},
                      Sample{"ru", "Уровень пройден"}, Sample{"ar", "اكتمل المستوى"},
                      Sample{"ja", "レベルクリア"}, Sample{"zh", "关卡完成"},
                      Sample{"pl", "Zażółć gęślą jaźń ŁŚĆ"}, Sample{"tr", "Şişeler suya düşmemelidir İĞ ı"},
                      Sample{"de", "Herzliche Glückwünsche! Größe ÄÖÜ"}, Sample{"nl", "Geïnstalleerd één ë"},
                      Sample{"it", "Città perché più È"}, Sample{"pt", "Nível concluído, ação, à ê õ"},
                      Sample{"es", "¡Nivel completado! ¿España? ñ"}),
    [](const auto& param) { return std::string(param.param.language); });

TEST_F(TextEngineTest, ReportsCharactersThatNoFontProvides) {
    // U+10FFFD is a private-use code point. The \U escape takes exactly eight digits, so the B
    // after it is a separate letter, and neither A nor B may be reported.
    const TextLayout layout = Lay("A\U0010FFFDB");
    ASSERT_EQ(layout.missing.size(), 1u);
    EXPECT_EQ(layout.missing[0], U'\U0010FFFD');
}

TEST_F(TextEngineTest, BadInputStillShowsTheCharactersAroundIt) {
    struct Case {
        const char* name;
        std::string text;
        int lastIndex;  // code point index of the final "B"
    };
    // In the first text A is 0, the two bad bytes become 1 and 2, and B is 3. Its literal is split
    // because B is a hex digit and would otherwise join the \xFF escape. The second passes its
    // length so that the NUL does not end it.
    const Case cases[] = {
        {"malformed UTF-8: one replacement character per bad byte",
         "A\xC3\xFF"
         "B",
         3},
        {"embedded NUL", std::string("A\0B", 3), 2},
        {"control characters", "A\x01\x1B\rB", 4},
    };
    for (const Case& c : cases) {
        const TextLayout layout = Lay(c.text);
        ASSERT_GE(layout.pieces.size(), 2u) << c.name;
        // The outer letters must keep their indexes: bad input may neither cut the text short nor
        // shift the numbering of what follows.
        EXPECT_EQ(layout.pieces.front().begin, 0) << c.name;
        EXPECT_EQ(layout.pieces.back().begin, c.lastIndex) << c.name;
        EXPECT_TRUE(layout.missing.empty()) << c.name;
    }
    // Control characters are invisible: no piece, no width.
    EXPECT_EQ(Lay(cases[2].text).pieces.size(), 2u);
    // Compared with plain "AB", since a control character that took up space would widen the line.
    EXPECT_NEAR(Lay(cases[2].text).width, Lay("AB").width, 0.5f);
}

//----------------------------------------------------------------------------------------------------
// Arabic and mixed directions
//----------------------------------------------------------------------------------------------------

TEST_F(TextEngineTest, ArabicRunsRightToLeftFromItsFirstWord) {
    const TextLayout layout = Lay("اكتمل المستوى");
    ASSERT_EQ(layout.pieces.size(), 2u) << "one piece per shaped word";
    // The first word is found by its text index, so the test does not rely on the order in which
    // pieces are stored.
    const auto first = std::find_if(layout.pieces.begin(), layout.pieces.end(),
                                    [](const TextPiece& p) { return p.begin == 0; });
    ASSERT_NE(first, layout.pieces.end());
    for (const TextPiece& p : layout.pieces) {
        EXPECT_TRUE(p.rightToLeft);
        if (&p != &*first) {
            // Every other word must end left of where the first word begins, with one pixel of
            // slack for rounding and smoothed edges.
            EXPECT_LT(BoundsOf(p).right, BoundsOf(*first).left + 1);
        }
    }
}

TEST_F(TextEngineTest, ArabicLettersJoinIntoANarrowerShapedWord) {
    // Laid out one at a time, these letters take their isolated forms; together they spell the
    // word measured below.
    const std::vector<std::string> letters = {"ا", "ك", "ت", "م", "ل"};
    float isolated = 0;
    for (const std::string& letter : letters) {
        const TextLayout one = Lay(letter);
        ASSERT_EQ(one.pieces.size(), 1u);
        isolated += static_cast<float>(one.pieces[0].bitmap->width);
    }
    const TextLayout word = Lay("اكتمل");
    ASSERT_EQ(word.pieces.size(), 1u);
    // Joined forms are narrower than isolated ones. Without shaping, the word would come out about
    // as wide as the sum and miss the 85 percent limit.
    EXPECT_LT(static_cast<float>(word.pieces[0].bitmap->width), 0.85f * isolated);
}

TEST_F(TextEngineTest, BracketsInRightToLeftTextAreMirroredOnce) {
    // "نجاح (ok)": the closing bracket ends the right-to-left paragraph, so it stands leftmost and
    // must look like an opening one.
    const TextLayout layout = Lay("نجاح (ok)");
    const auto leftmost = std::min_element(
        layout.pieces.begin(), layout.pieces.end(),
        [](const TextPiece& a, const TextPiece& b) { return BoundsOf(a).left < BoundsOf(b).left; });
    ASSERT_NE(leftmost, layout.pieces.end());
    // Index 8 is the closing bracket: four Arabic letters are 0 to 3, the space is 4, "(" is 5,
    // "o" is 6 and "k" is 7.
    ASSERT_EQ(leftmost->begin, 8);
    // Pixels are compared with a real "(". No mirroring, or mirroring twice, would leave the shape
    // of ")" here.
    EXPECT_EQ(leftmost->bitmap->pixels, Lay("(").pieces.at(0).bitmap->pixels);
}

TEST_F(TextEngineTest, MixedScriptsShareOneBaseline) {
    const TextLayout layout = Lay("Level 12 — المستوى", 1000, 200, Sized(40));
    ASSERT_EQ(layout.lines.size(), 1u);
    const float baseline = layout.lines[0].baseline;

    // 'L' stands on the baseline; so does the alef that opens the Arabic word (its rightmost letter).
    const TextPiece& l = layout.pieces.front();
    ASSERT_EQ(l.begin, 0);
    // The ink row is zero-based, so adding 1 gives the lower edge of the letter, which is what
    // rests on the baseline.
    EXPECT_NEAR(BoundsOf(l).top + static_cast<float>(LowestInkRow(*l.bitmap, 0, l.bitmap->width)) + 1,
                baseline, 1.5f);

    const TextPiece& arabic = layout.pieces.back();
    ASSERT_TRUE(arabic.rightToLeft);
    const TextBitmap& a = *arabic.bitmap;
    // Only the rightmost tenth of the word is searched. That keeps to the alef, since other
    // letters of the word reach below the baseline.
    const int alefBottom = LowestInkRow(a, a.width - a.width / 10, a.width);
    EXPECT_NEAR(BoundsOf(arabic).top + static_cast<float>(alefBottom) + 1, baseline, 2.5f);
    EXPECT_GT(BoundsOf(arabic).left, BoundsOf(l).right) << "left-to-right line: the Arabic word follows";
}

//----------------------------------------------------------------------------------------------------
// Box layout: wrapping, line breaks, alignment, best fit
//----------------------------------------------------------------------------------------------------

struct WrapCase {
    const char* name;
    const char* text;
    const char* language;
    float width;
};

class Wrapping : public TextEngineTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, NarrowBoxGivesSeveralLinesWithinItsWidth) {
    const WrapCase& c = GetParam();
    // A height of 1000 leaves the width as the only real limit.
    const TextLayout layout = Lay(c.text, c.width, 1000, Sized(24, c.language));
    EXPECT_GE(layout.lines.size(), 3u);
    EXPECT_TRUE(layout.fits);
    for (std::size_t k = 0; k < layout.lines.size(); ++k) {
        const TextLine& line = layout.lines[k];
        EXPECT_LE(line.right - line.left, c.width + 0.5f);
        if (k > 0) {
            EXPECT_GT(line.top, layout.lines[k - 1].top);
            // A line may start later than the previous one ended, so characters may be left out at
            // the break, but none can belong to two lines.
            EXPECT_GE(line.begin, layout.lines[k - 1].end);
        }
    }
    // Ties each piece to its line: the character range must lie wholly inside the range of the
    // line it names.
    for (const TextPiece& p : layout.pieces) {
        const TextLine& line = layout.lines[static_cast<std::size_t>(p.line)];
        EXPECT_GE(p.begin, line.begin);
        EXPECT_LE(p.end, line.end);
    }
}

// The three cases break in different ways: at spaces, between characters of a script written
// without spaces, and inside a single word too long for its box.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrapping,
    ::testing::Values(WrapCase{"AtSpaces", "Get minimum of 80 stars in Forest World to unlock this world",
                               "en", 200},
                      WrapCase{"JapaneseWithoutSpaces",
                               "フォレストワールドのすべてのレベルがクリアされました。", "ja", 150},
                      WrapCase{"LongWordBetweenCharacters", "Congratulationsandcelebrations", "en", 90}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TextEngineTest, WrappingKeepsJapaneseClosingPunctuationOffTheLineStart) {
    const std::string text = "レベルクリア。レベルクリア。レベルクリア。";  // 21 characters
    // The text repeats a seven-character sentence, so its full stops have indexes 6, 13 and 20,
    // each leaving 6 when divided by 7. Several widths are tried so that the natural break falls
    // at different characters.
    for (float width : {100.f, 130.f, 160.f, 190.f}) {
        const TextLayout layout = Lay(text, width, 1000, Sized(24, "ja"));
        for (const TextLine& line : layout.lines) EXPECT_NE(line.begin % 7, 6) << "width " << width;
    }
}

TEST_F(TextEngineTest, ExplicitLineBreaksKeepEmptyLinesAndBlanks) {
    const TextLayout layout = Lay("Bottles\n\n   ↓↓↓", 800, 400, Sized(30));
    ASSERT_EQ(layout.lines.size(), 3u);
    // The empty line must take a full line height, which puts the third line two heights below the
    // first.
    EXPECT_NEAR(layout.lines[2].top - layout.lines[0].top, 2 * layout.lines[0].height, 0.5f);
    const TextPiece& arrow = layout.pieces.back();
    EXPECT_EQ(arrow.line, 2);
    const TextLayout plain = Lay("↓↓↓", 800, 400, Sized(30));
    // "Bottles" fills pieces 0 to 6, and line breaks and blanks have none, so piece 7 is the first
    // arrow. It is compared with the same arrows laid out without blanks.
    EXPECT_GT(BoundsOf(layout.pieces[7]).left, BoundsOf(plain.pieces[0]).left + 10)
        << "leading blanks indent";
}

struct AlignCase {
    TextAlign align;
    TextVerticalAlign vertical;
    float left, top;  // expected offsets of the single line as fractions of the free space
};

class Alignment : public TextEngineTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheLineInTheBox) {
    TextStyle style = Sized(30);
    style.align = GetParam().align;
    style.verticalAlign = GetParam().vertical;
    const TextLayout layout = Lay("Okay", 400, 300, style);
    ASSERT_EQ(layout.lines.size(), 1u);
    const TextLine& line = layout.lines[0];
    // Free space is the box minus the text. For a text 80 wide, the centred line starts at 0.5 *
    // (400 - 80) = 160 and the right-aligned one at 320.
    EXPECT_NEAR(line.left, GetParam().left * (400 - layout.width), 0.5f);
    EXPECT_NEAR(line.top, GetParam().top * (300 - layout.height), 0.5f);
    for (const TextPiece& p : layout.pieces) {
        // Three pixels of slack, because a glyph's bitmap may reach slightly past the line edges,
        // which follow the text's spacing.
        EXPECT_GE(BoundsOf(p).left, line.left - 3);
        EXPECT_LE(BoundsOf(p).right, line.right + 3);
    }
}

// Each horizontal and vertical setting occurs once; pairing them covers all six in three runs.
INSTANTIATE_TEST_SUITE_P(Boxes, Alignment,
                         ::testing::Values(AlignCase{TextAlign::Left, TextVerticalAlign::Top, 0, 0},
                                           AlignCase{TextAlign::Center, TextVerticalAlign::Middle, 0.5f,
                                                     0.5f},
                                           AlignCase{TextAlign::Right, TextVerticalAlign::Bottom, 1, 1}));

TEST_F(TextEngineTest, BlanksAtTheEndsDoNotMoveACentredOrRightAlignedLine) {
    // Titles come with stray blanks ("Level Cleared ", " You have cleared "): the words must still
    // stand in the middle (or at the right edge), in either writing direction.
    for (TextAlign align : {TextAlign::Center, TextAlign::Right}) {
        TextStyle style = Sized(40);
        style.align = align;
        for (const std::string word : {"Cleared", "عالم الثلج"}) {
            // The position of the word without blanks is the reference for its padded forms, so no
            // expected pixel value has to be written down.
            const float left = BoundsOf(Lay(word, 600, 100, style).pieces.front()).left;
            for (const std::string& padded : {word + "  ", " " + word, " " + word + " "}) {
                const TextLayout layout = Lay(padded, 600, 100, style);
                ASSERT_FALSE(layout.pieces.empty());
                EXPECT_NEAR(BoundsOf(layout.pieces.front()).left, left, 0.5f)
                    << "'" << padded << "' aligned " << static_cast<int>(align);
            }
        }
    }
}

TEST_F(TextEngineTest, BestFitChoosesTheLargestSizeThatFits) {
    TextStyle style;
    style.bestFit = true;
    style.minSize = 8;
    style.maxSize = 60;
    const std::string text = "We hope you're enjoying our game.Will you please take a moment to rate it ..?";
    const TextLayout fitted = Lay(text, 300, 120, style);
    // Strictly between the limits, so the size was really searched for and neither minSize nor
    // maxSize was simply returned.
    EXPECT_LT(fitted.size, 60);
    EXPECT_GT(fitted.size, 8);
    EXPECT_TRUE(fitted.fits);
    EXPECT_GT(fitted.lines.size(), 1u);
    // One size larger, without best fit, must overflow the same box. Together with fits above,
    // this shows that the chosen size is the largest.
    EXPECT_FALSE(Lay(text, 300, 120, Sized(fitted.size + 1)).fits);

    // maxSize also caps the search: spare room in the box does not enlarge a text beyond 60.
    EXPECT_EQ(Lay("Exit", 300, 120, style).size, 60) << "a short text takes the largest size";
}

TEST_F(TextEngineTest, BestFitGivesEveryScriptTheSameSizeInTheSameBox) {
    // A one-line caption box, as under the world titles: Arabic declares far taller lines than its
    // letters need, and must not be shrunk for it.
    TextStyle style;
    style.bestFit = true;
    style.minSize = 8;
    style.maxSize = 36;
    // The Latin result is the yardstick, so the test holds whatever size the installed font
    // allows.
    const int latin = Lay("World", 460, 44, style).size;
    struct Case {
        const char* text;
        int shortfall;  // Han letters fill their whole em and look larger at the same size
    };
    // If the Latin word got 30, the Arabic and Cyrillic words would need at least 30 and the Han
    // word at least 28.
    for (Case c : {Case{"عالم", 0}, Case{"Мир", 0}, Case{"世界", 2}})
        EXPECT_GE(Lay(c.text, 460, 44, style).size, latin - c.shortfall) << c.text;
}

TEST_F(TextEngineTest, CharactersOfARunAreSpacedLikeTheRun) {
    // Spacing comes from the run, not from characters measured alone: the line is as wide as the text
    // set at once, and the pieces advance steadily.
    const TextLayout layout = Lay("AVAWAY Tofu", 800, 200, Sized(40));
    // Left edges must strictly increase even in pairs such as "AV" and "WA", which kerning pulls
    // close together.
    for (std::size_t k = 1; k < layout.pieces.size(); ++k)
        EXPECT_GT(BoundsOf(layout.pieces[k]).left, BoundsOf(layout.pieces[k - 1]).left);
    // The last piece must end at the line's own right edge within 4 pixels; errors in spacing
    // would add up over the run and show here.
    EXPECT_NEAR(BoundsOf(layout.pieces.back()).right, layout.lines[0].right, 4);
}

//----------------------------------------------------------------------------------------------------
// Faces and caching
//----------------------------------------------------------------------------------------------------

TEST_F(TextEngineTest, LanguageHintPicksJapaneseOrChineseHanForms) {
    // Both layouts use the same code point, which Japanese and Chinese fonts draw differently, so
    // only the language hint can tell them apart.
    const TextLayout ja = Lay("直", 200, 200, Sized(48, "ja"));
    const TextLayout zh = Lay("直", 200, 200, Sized(48, "zh"));
    ASSERT_EQ(ja.pieces.size(), 1u);
    ASSERT_EQ(zh.pieces.size(), 1u);
    EXPECT_NE(ja.pieces[0].bitmap->pixels, zh.pieces[0].bitmap->pixels);
}

TEST_F(TextEngineTest, RedrawingTheSameTextReusesItsBitmaps) {
    const TextLayout a = Lay("Level Cleared");
    const TextLayout b = Lay("Level Cleared");
    ASSERT_EQ(a.pieces.size(), b.pieces.size());
    // Compares the bitmap pointers and not the pixels: equal pictures drawn twice would fail.
    for (std::size_t k = 0; k < a.pieces.size(); ++k) EXPECT_EQ(a.pieces[k].bitmap, b.pieces[k].bitmap);
    // A new colour or a fade tints the same bitmaps.
    TextStyle faded;
    faded.color.a = 40;
    const TextLayout c = Lay("Level Cleared", 800, 200, faded);
    EXPECT_EQ(c.pieces[0].bitmap, a.pieces[0].bitmap);
    // The colour is held by the piece, so a fade changes this value while the shared bitmap stays
    // the same.
    EXPECT_EQ(c.pieces[0].color.a, 40);
}

TEST(FontFinder, FindsTheJapaneseAndChineseFacesOfOneCollection) {
    const auto ja = FindFontFile("Noto Sans CJK JP", false);
    const auto zh = FindFontFile("Noto Sans CJK SC", false);
    // Both results are checked before the lines below look inside them.
    ASSERT_TRUE(ja && zh);
    // One file holds both faces, so the path alone does not identify a face and the index has to
    // be passed on with it.
    EXPECT_EQ(ja->path, zh->path);
    EXPECT_NE(ja->index, zh->index);
    EXPECT_FALSE(FindFontFile("Zorvane No Such Family", false)) << "no substitute is taken";
}

TEST(TextEngineStart, NamesTheMissingFont) {
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // no font configuration loaded by earlier tests carries over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto dir = std::filesystem::temp_directory_path() / "zorvane_no_fonts";
    std::filesystem::create_directories(dir);
    // A font configuration that lists no font folder, so lookups find nothing whatever is
    // installed. Its cache stays in the temporary folder.
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir.string() << "</cachedir></fontconfig>\n";
    // The child changes its own environment only. Exit code 3 marks the expected TextError, while
    // 0 would mean that the engine started without fonts.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
            try {
                TextEngine engine;
            } catch (const TextError& e) {
                // The message goes to stderr because the death test matches its pattern against
                // that stream.
                std::fprintf(stderr, "%s\n", e.what());
                std::exit(3);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "font not installed: Noto Sans Regular");
}

}  // namespace
}  // namespace zv

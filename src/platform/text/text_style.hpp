#pragma once
// How a text is set in its box: size, face, colour, alignment, spacing, wrapping and best fit.

#include <cstdint>
#include <string>

namespace zv {

//----------------------------------------------------------------------------------------------------
// Colour and alignment
//----------------------------------------------------------------------------------------------------

/// Straight (not premultiplied) RGBA colour; `a` is the opacity.
struct TextColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const TextColor&, const TextColor&) = default;
};

/// Horizontal placement of each line in the box. Used as given for right-to-left text too.
enum class TextAlign { Left, Center, Right };

/// Vertical placement of the block of lines in the box.
enum class TextVerticalAlign { Top, Middle, Bottom };

//----------------------------------------------------------------------------------------------------
// Style
//----------------------------------------------------------------------------------------------------

/// Everything that decides a layout besides the text and the box. The defaults set plain white text.
struct TextStyle {
    /// Font size in pixels (the em height). Ignored when `bestFit` is set.
    int size = 32;
    /// Bold faces of every script (titles).
    bool bold = false;
    /// Tint and opacity every piece is drawn with.
    TextColor color;
    /// Horizontal alignment of each line.
    TextAlign align = TextAlign::Left;
    /// Vertical alignment of the lines in the box.
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Factor on each font's own line height (1 = the font's line spacing).
    float lineSpacing = 1.0f;
    /// Wrap lines at the box width: at spaces, and between any two CJK characters.
    bool wrap = true;
    /// Use the largest size in [minSize, maxSize] whose layout fits the box.
    bool bestFit = false;
    /// Smallest size best fit may choose, in pixels; also used when nothing fits.
    int minSize = 10;
    /// Largest size best fit may choose, in pixels.
    int maxSize = 40;
    /// Language code of the text ("ja", "zh", "ko", "zh-TW"…): picks the CJK face for Han characters.
    /// Empty or any other code uses the simplified Chinese face.
    std::string language;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace zv

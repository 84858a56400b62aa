#pragma once
// The result of laying out a text: bitmaps with their quads, ready for a renderer to draw.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/text_style.hpp"

namespace zv {

/// An RGBA8 picture, rows top to bottom, 4 bytes per pixel in the order R, G, B, A, straight alpha.
/// Text bitmaps are white with the glyph coverage in alpha: tint them with the piece's colour
/// (a vertex colour or colour/alpha modulation multiplies the texture), so one bitmap serves every
/// colour and every step of a fade.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes
};

/// One corner of a piece: position in box pixels (origin at the box's top-left corner, x to the
/// right, y down) and the bitmap coordinate it shows (0..1, v down).
struct TextVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

/// One drawable part of the text: a single character (Latin, Cyrillic, CJK…) or a shaped word
/// (Arabic, whose letters join). A component may move the four vertices freely (bend them along a
/// circle, for instance); spacing comes from the measured run, so unmoved pieces read as one run.
struct TextPiece {
    /// The picture to draw; shared with the module's cache and kept alive by this pointer.
    std::shared_ptr<const TextBitmap> bitmap;
    /// Corners in the order top-left, top-right, bottom-right, bottom-left (u, v = 00, 10, 11, 01).
    std::array<TextVertex, 4> quad;
    /// Code points [begin, end) of the text that this piece shows (indices count code points, not bytes).
    int begin = 0, end = 0;
    /// Index of the line it stands on.
    int line = 0;
    /// Set when the piece belongs to a right-to-left run.
    bool rightToLeft = false;
    /// Colour to tint the bitmap with (the style's colour).
    TextColor color;
};

/// One laid-out line, in box pixels.
struct TextLine {
    float left = 0, right = 0;    ///< horizontal extent of the line's runs
    float top = 0, baseline = 0;  ///< top of the line and the common baseline of all its runs
    float height = 0;             ///< the tallest of its fonts' line heights
    int begin = 0, end = 0;       ///< code points [begin, end) of the text, line break excluded
};

/// A text laid out in a box. Pieces are in visual order, line by line, left to right.
struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;
    /// Font size used, in pixels (the chosen one when best fit is on).
    int size = 0;
    /// Width of the widest line and height of all lines, in pixels.
    float width = 0, height = 0;
    /// False when the lines overflow the box (too wide or too tall).
    bool fits = true;
    /// Code points that none of the fonts provides (drawn as the font's missing-glyph box).
    std::vector<char32_t> missing;
};

}  // namespace zv

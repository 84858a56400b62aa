#pragma once
// Drawing a layout into a bitmap without a renderer: for headless checks and tests.

#include "platform/text/text_layout.hpp"

namespace zv {

/// Draws every piece of `layout`, tinted with its colour, into a transparent `width` x `height` bitmap
/// (straight alpha, source-over). Pieces are drawn over the bounding box of their quad, so bent quads
/// come out unbent.
TextBitmap DrawTextLayout(const TextLayout& layout, int width, int height);

}  // namespace zv

#pragma once
// Laying out texts in the game's thirteen languages: font choice per character, bidi, shaping, wrapping.

#include <memory>
#include <string_view>

#include "platform/text/text_layout.hpp"
#include "platform/text/text_style.hpp"

namespace zv {

/// The text layer. Owns the fonts (Noto Sans, Noto Sans Arabic, Noto Sans CJK, found through fontconfig),
/// the fonts opened per size, and caches of drawn bitmaps and recent layouts. Main thread only; needs no
/// video device.
class TextEngine {
  public:
    /// Starts SDL_ttf, checks that it shapes with HarfBuzz and finds every font; throws TextError
    /// (text_error.hpp) with a message naming what is missing.
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// Lays out UTF-8 `text` in a box of `width` x `height` pixels ("\n" breaks lines; malformed UTF-8
    /// shows as U+FFFD). Laying out the same text, box and style again returns the cached layout.
    TextLayout LayOutText(std::string_view text, float width, float height, const TextStyle& style);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv

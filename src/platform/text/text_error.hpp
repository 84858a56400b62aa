#pragma once

#include <stdexcept>

namespace zv {

/// Raised when the text layer cannot start: SDL_ttf fails, HarfBuzz is missing or a font is not installed.
class TextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zv

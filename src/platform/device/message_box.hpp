#pragma once
// A plain message for the player, shown by the desktop above the game's window.

#include <string_view>

namespace zv {

/// Shows `text` under `title` in a warning box and waits until the player closes it. Returns false
/// when no box can be shown (no display, headless runs); the caller then reports in another way.
bool showWarning(std::string_view title, std::string_view text);

}  // namespace zv

#pragma once
// The warning put over the water on the water levels: a sentence with arrows pointing down at the
// water beneath it, its arrows aligned with blanks for the level's layout.

#include <optional>
#include <string>

namespace zorvane {

/// Returns the water-warning text for `level` in the current system language: one arrow group on
/// levels 25 and 28, two on level 27. Nullopt on any other level, and when the language is none of
/// the thirteen (the text object then keeps the text it has in the scene).
std::optional<std::string> waterWarningText(int level);

}  // namespace zorvane

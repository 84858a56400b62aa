#pragma once
// The words on the level's panels (titles, level numbers, labels). Level play names its text
// elements by their objects; these calls reach the UI text on such an object.

#include <string>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"

namespace zorvane {

/// Shows `text` on the UI text of `element`; an empty handle or an object without a text is skipped.
void setPanelText(const zv::Handle<zv::Object>& element, std::string text);
/// The text shown on `element` ("" for an empty handle or an object without a text).
std::string getPanelText(const zv::Handle<zv::Object>& element);
/// Sets the font size and line spacing of the UI text of `element` (skipped like setPanelText).
void setPanelTextStyle(const zv::Handle<zv::Object>& element, int fontSize, float lineSpacing);

}  // namespace zorvane

#pragma once
// The words on the level's panels (titles, level numbers, labels). Level play names its text
// elements by their objects; these calls put a text on such an object and read it back.

#include <string>

#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"

namespace zorvane {

/// Shows `text` on the text element of `element`; an empty handle is skipped.
void setPanelText(const zv::Handle<zv::Object>& element, std::string text);
/// The text last shown on `element` ("" for an empty handle or an element never set).
std::string getPanelText(const zv::Handle<zv::Object>& element);
/// Sets the font size and line spacing of the text element of `element`.
void setPanelTextStyle(const zv::Handle<zv::Object>& element, int fontSize, float lineSpacing);

}  // namespace zorvane

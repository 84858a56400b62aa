/*
 * Routes each read and write of a panel's words through one lookup, whose null result covers both
 * an empty handle and an object without a text, so callers need a single check.
 */
#include "core/panel_text.hpp"

#include "platform/ui/text.hpp"

namespace zorvane {

namespace {

zv::Text* textOf(const zv::Handle<zv::Object>& element) {
    return element ? element->getComponent<zv::Text>() : nullptr;
}

}  // namespace

void setPanelText(const zv::Handle<zv::Object>& element, std::string text) {
    if (zv::Text* t = textOf(element)) t->text = std::move(text);
}

std::string getPanelText(const zv::Handle<zv::Object>& element) {
    zv::Text* t = textOf(element);
    return t ? t->text : std::string();
}

void setPanelTextStyle(const zv::Handle<zv::Object>& element, int fontSize, float lineSpacing) {
    if (zv::Text* t = textOf(element)) {
        t->fontSize = fontSize;
        t->lineSpacing = lineSpacing;
    }
}

}  // namespace zorvane

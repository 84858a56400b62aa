#include "core/panel_text.hpp"

#include <unordered_map>

namespace zorvane {

namespace {

// The UI's text element is not part of this build yet: the words are kept per element object, and
// an entry whose object is gone reads as empty.
struct Entry {
    zv::Handle<zv::Object> owner;
    std::string text;
    int fontSize = 0;
    float lineSpacing = 1.0f;
};
std::unordered_map<const zv::Object*, Entry>& entries() {
    static std::unordered_map<const zv::Object*, Entry> map;
    return map;
}

Entry* find(const zv::Handle<zv::Object>& element) {
    auto it = entries().find(element.get());
    if (it == entries().end()) return nullptr;
    if (!(it->second.owner == element)) return nullptr;
    return &it->second;
}

}  // namespace

void setPanelText(const zv::Handle<zv::Object>& element, std::string text) {
    if (!element) return;
    std::erase_if(entries(), [](const auto& e) { return !e.second.owner; });
    Entry& e = entries()[element.get()];
    e.owner = element;
    e.text = std::move(text);
}

std::string getPanelText(const zv::Handle<zv::Object>& element) {
    if (!element) return {};
    const Entry* e = find(element);
    return e ? e->text : std::string();
}

void setPanelTextStyle(const zv::Handle<zv::Object>& element, int fontSize, float lineSpacing) {
    if (!element) return;
    Entry& e = entries()[element.get()];
    e.owner = element;
    e.fontSize = fontSize;
    e.lineSpacing = lineSpacing;
}

}  // namespace zorvane

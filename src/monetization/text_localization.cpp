// The two labels of the rewarded offers; each puts its message into its own text when it starts.

#include "monetization/text_localization.hpp"

#include "monetization/localizatio_watch_to_continue.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/text.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

namespace {
void fill(zv::Component& c, const std::string& text) {
    if (auto* t = c.object().getComponent<zv::Text>()) t->text = text;
}
}  // namespace

std::string TextLocalization::getSkipLevelText() {
    return zorvane::getSkipLevelText();
}
void TextLocalization::start() {
    fill(*this, getSkipLevelText());
}

std::string LocalizatioWatchToContinue::getText() {
    return zorvane::getText();
}
void LocalizatioWatchToContinue::start() {
    fill(*this, getText());
}

ZV_COMPONENT(TextLocalization, f) {}
ZV_COMPONENT(LocalizatioWatchToContinue, f) {}

}  // namespace zorvane

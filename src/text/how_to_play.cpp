/*
 * Fetches the how-to-play caption in the current language at start and passes it to setPanelText()
 * with the configured element.
 */
#include "text/how_to_play.hpp"

#include "core/panel_text.hpp"
#include "platform/engine/registry.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

// The qualified name is needed: a plain gettext() would find this method itself and recurse
// without end.
std::string HowToPlay::gettext() {
    return zorvane::gettext();
}

void HowToPlay::start() {
    setPanelText(howToPlay, gettext());
}

ZV_COMPONENT(HowToPlay, f) {
    f.field("howToPlay", &HowToPlay::howToPlay);
}

}  // namespace zorvane

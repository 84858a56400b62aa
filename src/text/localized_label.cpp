/*
 * Fills the Text on its object with the catalogue message that the scene names in getter.
 */
#include "text/localized_label.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/text.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

void LocalizedLabel::onEnable() {
    auto* label = object().getComponent<zv::Text>();
    if (!label) return;
    // Looked up on every enable, so a changed language shows the next time the label is enabled.
    // An unknown name leaves the label's words as they are and logs a warning with the object's
    // name.
    if (auto text = localizedTextNamed(getter))
        label->text = *text;
    else
        zv::Log::warning("label '" + object().name() + "': no message '" + getter + "'");
}

ZV_COMPONENT(LocalizedLabel, f) {
    f.field("getter", &LocalizedLabel::getter);
}

}  // namespace zorvane

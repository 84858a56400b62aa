#include "platform/ui/canvas_group.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zv {

bool CanvasGroup::allowsInteraction(const Object& object) {
    // Called by every button every frame: walks the components in place, with no list made.
    if (instances_ == 0) return true;
    for (const Object* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && !o->isDestroyPending() && g->enabled() && !g->interactable)
                return false;
    return true;
}

ZV_COMPONENT(CanvasGroup, f) {
    f.field("alpha", &CanvasGroup::alpha);
    f.field("interactable", &CanvasGroup::interactable);
    f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace zv

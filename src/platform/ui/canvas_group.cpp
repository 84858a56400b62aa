#include "platform/ui/canvas_group.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zv {

bool CanvasGroup::allowsInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

ZV_COMPONENT(CanvasGroup, f) {
    f.field("alpha", &CanvasGroup::alpha);
    f.field("interactable", &CanvasGroup::interactable);
    f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace zv

#include "targets/explodable_fragments.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "targets/explodable.hpp"

namespace zorvane {

void ExplodableFragments::OnFragmentsGenerated(std::vector<zv::Handle<zv::Object>>& fragments) {
    // The add-on may be told before its own first frame: look the shatter component up if needed.
    Explodable* source = explodable ? explodable.get() : object().getComponent<Explodable>();
    if (!source) return;
    for (auto& handle : fragments) {
        zv::Object* fragment = handle.get();
        if (!fragment) continue;
        auto& piece = fragment->addComponent<Explodable>();
        piece.shatterType = source->shatterType;
        piece.fragmentLayer = source->fragmentLayer;
        piece.sortingLayerName = source->sortingLayerName;
        piece.orderInLayer = source->orderInLayer;
        fragment->setLayer(object().layer());
        piece.fragmentInEditor();
    }
}

ZV_COMPONENT(ExplodableFragments, f) {
    (void)f;
}

}  // namespace zorvane

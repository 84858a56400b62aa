/*
 * Breaks an object into pieces and keeps a record of them that outlives it. explode clears earlier
 * pieces, lets generateFragments cut and set up new ones, then copies the record to a keeper
 * before the object is destroyed. onDestroy redirects the entries of Global::brokenBotList to that
 * keeper, whose deleteFragments later removes the pieces and the keeper's own object.
 * fragmentInEditor cuts and sets up pieces too, but parks them as inactive children and tells no
 * add-ons.
 */
#include "targets/explodable.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "core/level_buildup.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/layers.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "targets/explodable_addon.hpp"

namespace zorvane {

void Explodable::explode() {
    if (!fragments.empty()) deleteFragments();  // always break afresh
    generateFragments();
    // Also the way out after the appearance effect: the object is then already due to go in 0.5 s
    // and there is nothing to hand over.
    if (fragments.empty()) return;
    handOverFragments();
    zv::Object::destroy(&object());
}

void Explodable::deleteFragments() {
    for (auto& fragment : fragments)
        if (fragment) zv::Object::destroy(fragment.get());
    fragments.clear();
    polygons.clear();
    // After a hand-over the keeper has its own copy of the record, so it must be cleared as well,
    // or its holder object would remain.
    if (keeper_) keeper_->deleteFragments();
    keeper_.reset();
    if (isKeeper_) zv::Object::destroy(&object());  // nothing left to keep
}

void Explodable::generateFragments() {
    // Objects placed directly under the level's build-up vanish in a copy of its appearance effect.
    if (zv::Object* parent = object().parent())
        if (auto* buildup = parent->getComponent<LevelBuildup>()) smokeEffect = buildup->effect;
    // The effect can also come from the component's own field, but a build-up on the parent
    // replaces that value, even with an unset one.
    if (smokeEffect.valid()) {
        smokeEffect.instantiate(transform().position(), 0.0f, &object());
        zv::Object::destroy(&object(), 0.5f);
        return;
    }
    fragments.clear();
    switch (shatterType) {
        case ShatterType::Triangle:
            fragments =
                SpriteExploder::GenerateTriangularPieces(object(), extraPoints, subshatterSteps, nullptr);
            break;
        case ShatterType::Voronoi:
            fragments =
                SpriteExploder::GenerateVoronoiPieces(object(), extraPoints, subshatterSteps, nullptr);
            break;
        default:
            zv::Log::info("invalid choice");
            return;
    }
    // Done before the add-ons run, so that what they change stays, such as the layer
    // ExplodableFragments sets.
    applyFragmentSettings();
    for (ExplodableAddon* addon : object().getComponents<ExplodableAddon>())
        if (addon->enabled()) addon->OnFragmentsGenerated(fragments);
}

void Explodable::fragmentInEditor() {
    deleteFragments();
    fragments = SpriteExploder::GeneratePieces(object(), shatterType, extraPoints, subshatterSteps, nullptr,
                                               &polygons);
    applyFragmentSettings();
    for (auto& fragment : fragments) {
        if (!fragment) continue;
        fragment->transform().setParent(&transform(), true);
        fragment->setActive(false);
    }
}

void Explodable::applyFragmentSettings() {
    const int layer = zv::Layers::nameToLayer(fragmentLayer);
    for (auto& handle : fragments) {
        zv::Object* fragment = handle.get();
        if (!fragment) continue;
        fragment->setLayer(layer);
        if (auto* mesh = fragment->getComponent<zv::MeshDrawable>()) {
            mesh->sortingLayerName = sortingLayerName;
            mesh->sortingOrder = orderInLayer;
        }
        fragment->setTag("pig");
    }
}

void Explodable::handOverFragments() {
    // The object is about to go; its fragments stay until the slingshot or the ball clears them.
    zv::Object& holder = zv::Object::create(object().name() + " fragments");
    holder.setActive(false);
    auto& keeper = holder.addComponent<Explodable>();
    // Makes the keeper's deleteFragments destroy the holder object too, which exists just to carry
    // this record.
    keeper.isKeeper_ = true;
    keeper.fragments = fragments;
    keeper.polygons = polygons;
    keeper_ = &keeper;
}

void Explodable::onDestroy() {
    // No keeper means that no pieces were handed over, so the list is left alone.
    if (!keeper_) return;
    // Goes through the whole list, since the same component may have been added more than once.
    for (auto& entry : Global::brokenBotList)
        if (entry.get() == this) entry = keeper_;
}

ZV_COMPONENT(Explodable, f) {
    f.field("shatterType", &Explodable::shatterType);
    f.field("extraPoints", &Explodable::extraPoints);
    f.field("subshatterSteps", &Explodable::subshatterSteps);
    f.field("fragmentLayer", &Explodable::fragmentLayer);
    f.field("sortingLayerName", &Explodable::sortingLayerName);
    f.field("orderInLayer", &Explodable::orderInLayer);
    f.field("smokeEffect", &Explodable::smokeEffect);
    f.field("allowRuntimeFragmentation", &Explodable::allowRuntimeFragmentation);
}

}  // namespace zorvane

/*
 * Gathers the particle systems below its object on the first frame; PlayAnimations then makes
 * those that still exist emit one particle each, and has nothing to play before start has run.
 */
#include "core/bird_animations.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/render/particle_system.hpp"

namespace zorvane {

ZV_COMPONENT(BirdAnimations, f) {}

void BirdAnimations::start() {
    Instance = this;
    anims.clear();
    for (zv::ParticleSystem* p : object().getComponentsInChildren<zv::ParticleSystem>(true)) anims.emplace_back(p);
}

void BirdAnimations::PlayAnimations() {
    for (auto& p : anims) {
        if (!p) continue;
        p->setEmissionEnabled(true);
        p->emit(1);
    }
}

}  // namespace zorvane

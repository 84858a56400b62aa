/*
 * Each frame copies the opacity given by the shared fade clock into the sprite's alpha, leaving
 * its colour channels untouched.
 */
#include "targets/fadeout.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace zorvane {

void Fadeout::update() {
    if (auto alpha = stepFade())
        if (auto* sprite = object().getComponent<zv::SpriteRenderer>()) sprite->color.a = *alpha;
}

ZV_COMPONENT(Fadeout, f) {
    (void)f;
}

}  // namespace zorvane

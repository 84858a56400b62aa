/*
 * Computes the opacity afresh each frame from the game time elapsed since `startTime`, so uneven
 * frames do not add up to an error. Both ways of starting only set the duration and the start
 * time; update does the rest.
 */
#include "progress/fadeoutsplash.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/graphic.hpp"

namespace zorvane {

namespace {
constexpr float kStartFadeTime = 0.5f;
}

void Fadeoutsplash::start() {
    // Overwrites the registered fields, so values loaded for them earlier have no effect.
    fadeTime = kStartFadeTime;
    startTime = zv::Time::time();
}

void Fadeoutsplash::startFading(float fadeTimeInput) {
    fadeTime = fadeTimeInput;
    startTime = zv::Time::time();
}

void Fadeoutsplash::setOpacity(float alpha) {
    if (auto* sprite = object().getComponent<zv::SpriteRenderer>()) sprite->color.a = alpha;
    if (auto* graphic = object().getComponent<zv::Graphic>()) graphic->color.a = alpha;
}

void Fadeoutsplash::update() {
    timeLeft = fadeTime - (zv::Time::time() - startTime);
    // A 0.5 s fade that is 0.2 s old has 0.3 s left, giving an opacity of 0.6.
    if (timeLeft > 0 && fadeTime > 0) setOpacity(timeLeft / fadeTime);
}

ZV_COMPONENT(Fadeoutsplash, f) {
    f.field("fadeTime", &Fadeoutsplash::fadeTime);
    f.field("startTime", &Fadeoutsplash::startTime);
    f.field("timeLeft", &Fadeoutsplash::timeLeft);
}

}  // namespace zorvane

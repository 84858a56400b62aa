#include "targets/fadein.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/image.hpp"

namespace zorvane {

void Fadein::start() {
    rend = object().getComponent<zv::Image>();
    if (rend) rend->color.a = 0;
}

void Fadein::onEnable() {
    rampStarted_ = false;
}

void Fadein::update() {
    // The ramp starts from the per-frame step, once for each time the object is shown.
    if (!rampStarted_) startFadin();
}

void Fadein::startFadin() {
    rampStarted_ = true;
    if (ramp_) stopRoutine(ramp_);
    ramp_ = startRoutine(FadeIn());
}

zv::Routine Fadein::FadeIn() {
    float alpha = 0.05f;
    if (rend) rend->color.a = alpha;
    for (;;) {
        co_await zv::WaitForSeconds{0.05f};
        alpha += 0.05f;
        if (!(alpha <= 1.0f)) break;
        if (rend) rend->color.a = alpha;
    }
}

ZV_COMPONENT(Fadein, f) {
    (void)f;
}

}  // namespace zorvane

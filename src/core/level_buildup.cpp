/*
 * Hides the objects below its own when the level starts, then switches them on one by one from a
 * routine. start() must fill objs before BuildIt() is called, because the routine walks that list.
 */
#include "core/level_buildup.hpp"

#include <functional>

#include "core/global.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

ZV_COMPONENT(LevelBuildup, f) {
    f.field("effect", &LevelBuildup::effect);
}

void LevelBuildup::start() {
    Instance = this;
    objs.clear();
    std::function<void(zv::Object&)> collect = [&](zv::Object& o) {
        objs.emplace_back(&o);
        for (zv::Transform* c : o.transform().children()) collect(c->object());
    };
    collect(object());
    // Depth-first order puts parents before children, so the routine later shows each child under
    // a parent it has already switched on.
    for (auto& o : objs)
        if (o && o.get() != &object()) o->setActive(false);
    if (Global::tutorialDisplaye || Global::currentLevel >= 2) BuildIt();
}

void LevelBuildup::BuildIt() { startRoutine(buildRoutine()); }

zv::Routine LevelBuildup::buildRoutine() {
    for (size_t i = 0; i < objs.size(); ++i) {
        zv::Handle<zv::Object> o = objs[i];
        if (o) {
            o->setActive(true);
            if (o.get() != &object() && effect.valid()) {
                zv::Object& copy = effect.instantiate(o->transform().position(), 0.0f);
                zv::Object::destroy(&copy, kEffectLife);
            }
        }
        // Index 0 waits too, so entry 5 appears after about 1 s.
        co_await zv::WaitForSeconds{kStepDelay};
    }
}

}  // namespace zorvane

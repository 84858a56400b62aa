/*
 * Forwards a component's requests to the current Engine, which keeps the delayed calls, routines
 * and destroy queue; the component itself holds little more than flags. These calls therefore need
 * an Engine to exist.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"

namespace zv {

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an object that is not live yet only the flag changes; goLive acts on it later.
    if (object_ && object_->live_) Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::destroy(Component* component) {
    if (component) Engine::current().queueDestroy(*component);
}

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
    Engine& e = Engine::current();
    // The engine compares absolute game times; a negative delay counts as none.
    e.addInvoke(*this, std::move(name), e.clock().time + std::max(0.0f, delay), 0.0f, std::move(fn));
}

void Component::invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    Engine& e = Engine::current();
    // The rate is kept above zero because runInvokesAndRoutines takes a repeat of 0 for a single
    // call.
    e.addInvoke(*this, std::move(name), e.clock().time + std::max(0.0f, delay), std::max(rate, 1e-4f), std::move(fn));
}

void Component::cancelInvoke(std::string_view name) { Engine::current().cancelInvokes(*this, name, false); }
void Component::cancelInvoke() { Engine::current().cancelInvokes(*this, {}, true); }
bool Component::isInvoking(std::string_view name) const { return Engine::current().hasInvoke(*this, name); }

int Component::startRoutine(Routine routine) {
    // A finished routine is not handed over and yields 0.
    if (routine.done()) return 0;
    return Engine::current().addRoutine(*this, routine.release());
}
void Component::stopRoutine(int id) { Engine::current().stopRoutines(*this, id, false); }
void Component::stopAllRoutines() { Engine::current().stopRoutines(*this, 0, true); }

}  // namespace zv

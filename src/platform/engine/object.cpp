/*
 * Carries the active state down the object tree and passes creation, destruction and component
 * events to the current engine. setActive changes the object's own flag, then refreshActive works
 * out the effective one through the subtree. While live_ is false the flags still change, but the
 * engine is not told.
 */
#include "platform/engine/object.hpp"

#include "platform/engine/engine.hpp"

namespace zv {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Object& Object::create(std::string name, Object* parent) {
    return Engine::current().newObject(std::move(name), parent);
}

void Object::destroy(Object* object, float delay) {
    if (object) Engine::current().queueDestroy(*object, delay);
}

void Object::dontDestroyOnLoad(Object& object) { Engine::current().makePersistent(object); }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Object* p = parent();
    refreshActive(p ? p->activeInHierarchy() : true);
}

void Object::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since the children depend only on this value and their
    // own flags.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents first when activating; children first when deactivating (as they lose it first).
    if (now && live_) Engine::current().activationChanged(*this, true);
    // Walks a copy, so the child list may change while the recursion runs.
    for (Transform* c : std::vector<Transform*>(transform_.children())) c->object().refreshActive(now);
    if (!now && live_) Engine::current().activationChanged(*this, false);
}

void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (live_) Engine::current().componentAttached(ref);
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent(); o; o = o->parent()) p = o->name_ + "/" + p;
    return p;
}

}  // namespace zv

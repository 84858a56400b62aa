#pragma once
// The base of every behaviour component. Override only the hooks you need: the engine puts a
// component on the per-frame or per-step list only when its class overrides that hook.
//
// Lifecycle, per component: awake ("when created") → onEnable → start ("first frame", once, before
// the first update) → update / fixedUpdate / … → onDisable → onDestroy. An object that is created
// inactive is awoken when it is first activated.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/handle.hpp"
#include "platform/engine/routine.hpp"

namespace zv {

class Object;
class Transform;
class Collider2D;
struct Collision2D;

/// Which hooks a component class overrides (bit per hook).
enum Hook : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookCollision = 1u << 3,
    kHookTrigger = 1u << 4,
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Hooks the engine calls; all do nothing by default.
    virtual void awake() {}                                  ///< when created (fields are bound)
    virtual void onEnable() {}                               ///< each time it becomes enabled and active
    virtual void start() {}                                  ///< once, before its first update
    virtual void update() {}                                 ///< every frame
    virtual void lateUpdate() {}                             ///< every frame, after every update
    virtual void fixedUpdate() {}                            ///< every physics step, before the step
    virtual void onCollisionEnter2D(const Collision2D&) {}   ///< a contact began (after the step)
    virtual void onTriggerEnter2D(Collider2D&) {}            ///< a body entered a trigger area
    virtual void onDisable() {}                              ///< each time it stops being enabled and active
    virtual void onDestroy() {}                              ///< when destroyed (if it was awoken)

    Lifetime& lifetime() { return lifetime_; }
    Object& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component; onEnable / onDisable run when the object is active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// True once destroy() has been called on it (it goes at the end of the frame).
    bool isDestroyPending() const { return destroyPending_; }
    /// Destroys this component at the end of the frame.
    static void destroy(Component* component);

    // Delayed calls, on game time; they end with their owner.
    /// Runs `fn` after `delay` seconds of game time; `name` lets it be cancelled or tested.
    void invoke(std::string name, float delay, std::function<void()> fn);
    /// Runs `fn` after `delay` s and then every `rate` s until cancelled.
    void invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    void cancelInvoke(std::string_view name);  ///< cancels every pending call of that name
    void cancelInvoke();                       ///< cancels all of this component's calls
    bool isInvoking(std::string_view name) const;

    // Timed routines; they end with their owner and when its object is deactivated.
    /// Runs `routine` now up to its first wait; returns an id for `stopRoutine`.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();

    /// The hooks class T overrides, worked out at compile time.
    template <class T>
    static constexpr std::uint32_t hooksOf() {
        std::uint32_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) h |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>) h |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>) h |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter2D), decltype(&Component::onCollisionEnter2D)>) h |= kHookCollision;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter2D), decltype(&Component::onTriggerEnter2D)>) h |= kHookTrigger;
        return h;
    }
    std::uint32_t hooks() const { return hooks_; }
    /// The registered type name ("SlingShot"), or "" for an unregistered class.
    const std::string& typeName() const { return typeName_; }

private:
    friend class Object;
    friend class Engine;
    friend class SceneBuilder;
    friend class ComponentRegistry;

    Lifetime lifetime_;
    Object* object_ = nullptr;
    std::uint32_t hooks_ = 0;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool destroyPending_ = false;
};

}  // namespace zv

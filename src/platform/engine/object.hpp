#pragma once
// Scene objects: a name, a tag, an active flag, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/transform.hpp"

namespace zv {

class Engine;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    /// Creates an empty active object in the current scene (under `parent` when given).
    static Object& create(std::string name, Object* parent = nullptr);
    /// Destroys the object and its children at the end of the frame, or after `delay` s of game time.
    static void destroy(Object* object, float delay = 0.0f);
    /// Keeps a root object (and its children) alive across scene loads.
    static void dontDestroyOnLoad(Object& object);

    Lifetime& lifetime() { return lifetime_; }
    Handle<Object> handle() { return Handle<Object>(this); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }  ///< physics layer index (0 = "Default")
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; children follow through `activeInHierarchy`.
    void setActive(bool active);
    bool isDestroyPending() const { return destroyPending_; }  ///< destroyed, gone at frame end
    bool persistent() const { return persistent_; }            ///< kept across scene loads

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

    /// Adds a component; it is created (and enabled) at once when the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        owned->hooks_ = Component::hooksOf<T>();
        attach(std::move(owned));
        return c;
    }
    /// The first component of type T (or derived from it), or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    /// Depth-first search of this object and its descendants (active ones unless `includeInactive`).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object's or the nearest ancestor's component of type T, or null.
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The source this object was built from (a template name or a scene file), for diagnostics.
    const std::string& origin() const { return origin_; }
    /// "Root/Child/Name": the path of names from the root.
    std::string path() const;

private:
    friend class Engine;
    friend class Component;
    friend class SceneBuilder;
    friend class Transform;
    explicit Object(std::string name);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children()) ch->object().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);

    Lifetime lifetime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set true once the object is placed in an active tree
    bool live_ = false;               // lifecycle callbacks may run (false while a scene is being built)
    bool destroyPending_ = false;
    bool persistent_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string origin_;
};

}  // namespace zv

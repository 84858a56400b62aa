#pragma once
// The engine: one frame loop over the current scene's objects, the long-lived objects, and the
// systems that modules add (physics, tweens, rendering, audio). Exactly one Engine exists at a time.
//
// A frame, in this order:
//   1 input poll, then the events of platform services (advertising) queued since the last frame,
//     delivered by their systems' deliverEvents, never from inside another callback
//   2 physics steps of 0.02 s of game time, as many as scaled time allows: per-step callbacks,
//     routines waiting for the step, then each system's physicsStep (the Box2D step and the
//     delivery of the contacts it collected)
//   3 per-frame callbacks (update, then lateUpdate)
//   4 delayed calls and timed routines that are due
//   5 systems' afterUpdate (tweens)
//   6 systems' render
//   7 end of frame: end-of-frame routines, destructions, then a requested scene load

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace zv {

struct AsyncLoad;
class Camera;

/// A module's per-frame work, called by the engine at fixed points of the frame.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void deliverEvents() {}            ///< phase 1, after the input poll
    virtual void physicsStep(float /*dt*/) {}  ///< phase 2, after the per-step callbacks
    virtual void afterUpdate() {}              ///< phase 5
    virtual void render() {}                   ///< phase 6
    virtual void objectDestroyed(Object&) {}   ///< an object is about to be freed
    virtual void sceneWillUnload() {}          ///< before the scene's objects are destroyed
    virtual void sceneLoaded() {}              ///< after a new scene's objects were created
};

struct EngineConfig {
    int screenWidth = 1920;  ///< the game view's size in pixels
    int screenHeight = 1080;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine; only valid while one exists.
    static Engine& current();
    static bool exists();

    /// Runs one frame of `dt` seconds of real time (scaled by the time scale for game time).
    void runFrame(float dt);
    /// Runs frames of 1/60 s until `seconds` of real time have passed.
    void runFor(float seconds);
    /// Runs frames of 1/60 s until `done()` holds or `maxSeconds` of real time passed; true if done.
    bool runUntil(const std::function<bool()>& done, float maxSeconds);

    /// The system of type T, created on first use.
    template <class T>
    T& system() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>();
        T& ref = *s;
        systemOrder_.push_back(s.get());
        systems_.emplace(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    template <class T>
    T* findSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Objects
    /// Root objects of the current scene, then the long-lived ones, in order.
    std::vector<Object*> roots() const;
    /// Every live object, in tree order (active or not).
    std::vector<Object*> allObjects() const;
    /// Calls `fn` for every component of a live active object whose class overrides `hook`.
    void forEachWithHook(Hook hook, const std::function<void(Component&)>& fn);
    /// The cameras of live objects (enabled or not), in the order they went live; kept as they come
    /// and go, so that finding the main camera never walks the scene.
    const std::vector<Handle<Camera>>& cameras();

    // Used by Object, Component and the scene loader.
    Object& newObject(std::string name, Object* parent);
    void placeRoot(Object& o, int index = -1);
    void removeRoot(Object& o);
    int rootIndex(const Object& o) const;
    void goLive(Object& root);  ///< starts the lifecycle of a tree built while not live
    void componentAttached(Component& c);
    void queueDestroy(Object& o, float delay);
    void queueDestroy(Component& c);
    void makePersistent(Object& o);
    void unloadScene();
    /// Swaps the current scene for roots built off-line (not live yet) and starts their lifecycle.
    void replaceScene(const std::string& name, const std::vector<Object*>& newRoots);
    /// Frees roots built off-line that will not be used (a failed load); no callbacks run.
    void discardBuilt(const std::vector<Object*>& roots);
    void requestSceneLoad(std::string name, std::shared_ptr<AsyncLoad> async);
    void setActiveSceneName(std::string name) { activeScene_ = std::move(name); }
    const std::string& activeSceneName() const { return activeScene_; }

    // Delayed calls and routines
    void addInvoke(Component& owner, std::string name, double due, float repeat, std::function<void()> fn);
    void cancelInvokes(Component& owner, std::string_view name, bool all);
    bool hasInvoke(const Component& owner, std::string_view name) const;
    int addRoutine(Component& owner, Routine::Handle h);
    void stopRoutines(Component& owner, int id, bool all);

    // Time (read through zv::Time)
    struct Clock {
        double time = 0, unscaled = 0, fixedTime = 0;
        float delta = 0, unscaledDelta = 0, scale = 1;
        int frame = 0, targetFps = 60;
        bool inFixed = false;
        bool held = false;  ///< game time stands still (a full-screen advertisement); real time runs
    };
    Clock& clock() { return clock_; }

    /// Runs every lifecycle callback of one object tree as it becomes active (or inactive).
    void activationChanged(Object& o, bool nowActive);
    void componentEnabledChanged(Component& c);

  private:
    // forEachWithHook's walk, for the engine's own callbacks without a std::function per call.
    template <class Fn>
    void walkHook(Hook hook, Fn&& fn);
    struct InvokeEntry {
        Handle<Component> owner;
        std::string name;
        double due;
        float repeat;  // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
        std::uint64_t order;
    };
    struct RoutineEntry {
        Handle<Component> owner;
        int id;
        Routine::Handle h;
        bool finished = false;
        int frameStamp = 0;  // frame and step of the last resume
        std::uint64_t stepStamp = 0;
    };

    void registerHooks(Component& c);
    // Marks a tree built off-line live and works out its active state; registers its hooks.
    void markLive(Object& o, bool parentActive);
    static std::vector<Component*> componentList(Object& o);
    void awaken(Component& c);
    void enableIfReady(Component& c);
    void flushStarts();
    void fixedPhase();
    void runInvokesAndRoutines();
    void resumeRoutines(WakeKind kind);
    void resume(RoutineEntry& r);
    void endOfFrame();
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void freeObject(Object* o);
    // Frees o and everything below it; `detach` takes o out of its parent's children or the roots.
    void freeTree(Object* o, bool detach);
    void applySceneLoad();

    EngineConfig config_;
    Clock clock_;
    std::unordered_map<Object*, std::unique_ptr<Object>> owned_;
    std::vector<Object*> sceneRoots_;
    std::vector<Object*> persistentRoots_;
    std::vector<Handle<Component>> hookLists_[5];
    std::vector<Handle<Camera>> cameras_;
    int hookWalks_ = 0;  // walks of a hook list under way (they nest)
    std::vector<Handle<Component>> pendingStart_;
    std::vector<InvokeEntry> invokes_;
    std::vector<RoutineEntry> routines_;
    int nextRoutineId_ = 1;
    std::uint64_t physicsSteps_ = 0;
    std::uint64_t invokeOrder_ = 0;
    std::vector<std::pair<Handle<Object>, double>> delayedDestroys_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemOrder_;  // only ever appended to while the engine runs
    std::vector<int> routineIds_;             // resumeRoutines' snapshot, kept for its room
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    bool hasPendingScene_ = false;
};

// Finding objects: only active objects are found.
/// The first active object tagged `tag`, or null.
Object* findWithTag(std::string_view tag);
/// Every active object tagged `tag`, in tree order.
std::vector<Object*> findObjectsWithTag(std::string_view tag);
/// The first active object named `name` (or at the path "A/B/C"), or null.
Object* findObject(std::string_view nameOrPath);
/// The first enabled component of type T on an active object, or null.
template <class T>
T* findObjectOfType() {
    for (Object* o : Engine::current().allObjects())
        if (o->activeInHierarchy())
            if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}
/// Every component of type T on active objects.
template <class T>
std::vector<T*> findObjectsOfType() {
    std::vector<T*> out;
    for (Object* o : Engine::current().allObjects())
        if (o->activeInHierarchy())
            for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace zv

/*
 * Owns the game's objects and drives them one frame at a time. runFrame advances the clock, then
 * runs input, physics steps, update hooks, delayed calls, routines and rendering in a fixed order,
 * and endOfFrame finally frees what was queued for destruction and switches scenes. Components
 * reach the hook lists when they are attached or go live, and pass through pendingStart_ before
 * walkHook will call them. Callbacks may add or destroy things at any of these points, so the
 * loops work on copies, indices, ids or handles, and removal is mostly a flag that a later sweep
 * acts on.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_builder.hpp"

namespace zv {

namespace {

// Calls `f` on each system there is now: systems added meanwhile (they are only ever appended)
// wait for the next pass, as with a copy of the list, without making one every frame.
template <class F>
void forEachSystem(const std::vector<EngineSystem*>& systems, F f) {
    const std::size_t n = systems.size();
    for (std::size_t i = 0; i < n; ++i) f(*systems[i]);
}

Engine* g_current = nullptr;
constexpr float kFixedStep = 0.02f;
constexpr float kMaxFrameDelta = 0.1f;  // a long hitch does not turn into a burst of physics steps
constexpr int kHookCount = 5;

// The slot equals the bit's position, kHookCollision = 1 << 3 giving 3. registerHooks relies on
// this: it files a component under list i when bit i is set, so a new hook needs matching numbers
// here and in kHookCount.
int hookSlot(Hook h) {
    switch (h) {
        case kHookUpdate:
            return 0;
        case kHookLateUpdate:
            return 1;
        case kHookFixedUpdate:
            return 2;
        case kHookCollision:
            return 3;
        case kHookTrigger:
            return 4;
    }
    return 0;
}

// A failing callback is reported and dropped; the rest of the frame runs.
template <class Fn>
void guarded(const Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("exception in ") + (c.typeName().empty() ? "component" : c.typeName()) + "." +
                   hook + " on '" + c.object().path() + "': " + e.what());
    }
}

// Visits a tree parent first. The children are walked from a copy of the list, so `fn` may add or
// remove children (a callback that creates or destroys objects).
template <class Fn>
void preorder(Object& o, Fn& fn) {
    fn(o);
    // Leaves return before the copy below, which saves a vector for each object without children.
    if (o.transform().children().empty()) return;
    for (Transform* c : std::vector<Transform*>(o.transform().children())) preorder(c->object(), fn);
}

// The same walk for a visit that changes no tree: it needs no copy of the lists.
template <class Fn>
void visitTree(Object& o, Fn& fn) {
    fn(o);
    for (Transform* c : o.transform().children()) visitTree(c->object(), fn);
}

}  // namespace

namespace detail {
double gameTimeNow() {
    return Engine::current().clock().time;
}
double realTimeNow() {
    return Engine::current().clock().unscaled;
}
}  // namespace detail

Engine::Engine(EngineConfig config) : config_(config) {
    assert(!g_current && "only one Engine may exist at a time");
    g_current = this;
    Screen::setSize(config.screenWidth, config.screenHeight);
    InputFeed::clear();
}

Engine::~Engine() {
    // Going through destroyNow lets onDisable and onDestroy run at shutdown, while g_current is
    // still set for callbacks that use Engine::current(). The list is copied because freeing a
    // root takes it out of the original.
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        for (Object* r : std::vector<Object*>(*list))
            if (owned_.count(r)) destroyNow(*r);
    }
    // The entries own their coroutine frames, and stopRoutines only marks them finished, so the
    // frames left over are destroyed here.
    for (auto& r : routines_)
        if (r.h) r.h.destroy();
    routines_.clear();
    invokes_.clear();
    owned_.clear();
    systemOrder_.clear();
    systems_.clear();
    InputFeed::clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

bool Engine::exists() {
    return g_current != nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::runFrame(float dt) {
    clock_.unscaledDelta = dt;
    clock_.unscaled += dt;
    // Only game time is clamped, scaled or held; unscaled time takes the full dt. A 0.25 s hitch
    // at scale 0.5 moves game time by 0.1 * 0.5 = 0.05 s and unscaled time by 0.25 s.
    clock_.delta = clock_.held ? 0.0f : std::min(dt, kMaxFrameDelta) * clock_.scale;
    clock_.time += clock_.delta;
    ++clock_.frame;

    // 1 input, then platform events
    InputFeed::beginFrame(static_cast<float>(clock_.unscaled));
    forEachSystem(systemOrder_, [&](EngineSystem& s) { s.deliverEvents(); });
    // 2 physics steps
    fixedPhase();
    // 3 per-frame callbacks
    flushStarts();
    // walkHook passes over components that have not started, so the flush just before is what lets
    // a new one update in this same frame.
    walkHook(kHookUpdate, [](Component& c) { guarded(c, "update", [&] { c.update(); }); });
    walkHook(kHookLateUpdate, [](Component& c) { guarded(c, "lateUpdate", [&] { c.lateUpdate(); }); });
    // 4 delayed calls and routines
    runInvokesAndRoutines();
    // 5 tweens, 6 rendering
    forEachSystem(systemOrder_, [&](EngineSystem& s) { s.afterUpdate(); });
    forEachSystem(systemOrder_, [&](EngineSystem& s) { s.render(); });
    // 7 end of frame
    endOfFrame();
}

void Engine::runFor(float seconds) {
    // The small tolerance keeps a product rounded just above a whole number from costing one more
    // frame. 0.5 s gives 30 frames, and 0.51 s gives 30.6, rounded up to 31.
    int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-4f));
    for (int i = 0; i < frames; ++i) runFrame(1.0f / 60.0f);
}

// The condition is tested before each frame and once more after the last, so with maxSeconds 0 no
// frame runs and the result is simply done().
bool Engine::runUntil(const std::function<bool()>& done, float maxSeconds) {
    int frames = static_cast<int>(std::ceil(maxSeconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        runFrame(1.0f / 60.0f);
    }
    return done();
}

void Engine::fixedPhase() {
    int steps = 0;
    // fixedTime follows game time in whole steps. At 60 frames a second the first frame (0.0167 s)
    // has no step and the next five have one each, which makes 5 steps in 0.1 s. The 1e-7 keeps
    // rounding from pushing a step that is just due into the next frame.
    while (clock_.fixedTime + kFixedStep <= clock_.time + 1e-7 && steps < 8) {
        clock_.fixedTime += kFixedStep;
        clock_.inFixed = true;
        // Repeated for every step, so that a component enabled during the previous step is started
        // before its first fixedUpdate.
        flushStarts();
        walkHook(kHookFixedUpdate, [](Component& c) { guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
        forEachSystem(systemOrder_, [&](EngineSystem& s) { s.physicsStep(kFixedStep); });
        // Counted before the routines resume: one that has been waiting carries a smaller stamp
        // and is ready, while one that waits again is stamped with the new count and sits out
        // until the next step.
        ++physicsSteps_;
        resumeRoutines(WakeKind::PhysicsStep);
        clock_.inFixed = false;
        ++steps;
    }
    // Drops the backlog after eight steps, leaving about one step due. At time scale 4 a 0.1 s
    // frame adds 0.4 s: eight steps bring fixedTime to 0.16, and this lifts it to 0.38. When the
    // eight steps did catch up, max() leaves fixedTime alone.
    if (steps == 8) clock_.fixedTime = std::max(clock_.fixedTime, clock_.time - kFixedStep);
}

void Engine::forEachWithHook(Hook hook, const std::function<void(Component&)>& fn) {
    walkHook(hook, fn);
}

// Each component is tested when its turn comes, not when the walk begins, so a callback that
// disables, deactivates or destroys a later component keeps it from being called in this same
// walk.
template <class Fn>
void Engine::walkHook(Hook hook, Fn&& fn) {
    // Walked by index without copying the handles: components added meanwhile wait for the next
    // walk, ones destroyed meanwhile read as empty. Expired handles are dropped once no walk is
    // under way, so that an outer walk's indices stay valid.
    auto& list = hookLists_[hookSlot(hook)];
    const size_t count = list.size();
    bool expired = false;
    ++hookWalks_;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        if (!c) {
            expired = true;
            continue;
        }
        const Object* o = c->object_;
        if (c->destroyPending_ || o->destroyPending_ || !c->started_ || !c->enabled_ ||
            !o->activeInHierarchy())
            continue;
        fn(*c);
    }
    --hookWalks_;
    // A nested walk leaves expired handles in place; the next outermost walk of this list meets
    // them again and drops them.
    if (expired && hookWalks_ == 0) std::erase_if(list, [](const Handle<Component>& h) { return !h; });
}

void Engine::flushStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Handle<Component>> pending;
    // Swapping first means that a component enabled from inside a start() lands in the emptied
    // list and waits for the next flush, and the loop's own vector never grows under it.
    pending.swap(pendingStart_);
    for (auto& h : pending) {
        Component* c = h.get();
        // One disabled before its first frame is queued again when it is next enabled.
        if (!c || c->started_ || c->destroyPending_ || c->object_->destroyPending_ ||
            !c->isActiveAndEnabled())
            continue;
        // Set before the call, so that start() is not run again if it throws or switches its own
        // component off and on.
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
    }
}

void Engine::runInvokesAndRoutines() {
    // Delayed calls due by now, earliest first; calls added meanwhile wait for the next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= clock_.time + 1e-9) due.push_back(i);
    // Equal due times fall back on the order in which the calls were added.
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                                  : invokes_[a].order < invokes_[b].order;
    });
    // Order numbers are unique, so they still identify a call after a callback has added others
    // and the vector has moved its storage; indices or iterators kept across the callbacks would
    // not be as dependable.
    std::vector<std::uint64_t> dueOrders;
    for (size_t i : due) dueOrders.push_back(invokes_[i].order);
    for (std::uint64_t ord : dueOrders) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [&](const InvokeEntry& e) { return e.order == ord; });
        if (it == invokes_.end() || it->cancelled) continue;
        Component* owner = it->owner.get();
        // Only destruction drops a call. An owner that is merely disabled or inactive still gets
        // it.
        if (!owner || owner->destroyPending_) {
            it->cancelled = true;
            continue;
        }
        // The function is copied because the callback may add a call, which can move this entry
        // while it runs.
        std::function<void()> fn = it->fn;
        // The entry is brought up to date before the callback, so a cancelInvoke from inside it
        // sticks. The next time counts from the old due time, not from now: due at 1.0 with a rate
        // of 0.5 and run at 1.01, it is next due at 1.5. A rate shorter than a frame still gives
        // one call per frame.
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        guarded(*owner, ("invoke " + it->name).c_str(), fn);
    }
    // Entries are removed only here, once no callback is running; cancelling elsewhere just sets
    // the flag.
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.owner; });

    resumeRoutines(WakeKind::GameTime);
}

void Engine::resumeRoutines(WakeKind phase) {
    // Snapshot by id: routines started while resuming others wait for their own turn.
    std::vector<int> ids = std::move(routineIds_);
    // routineIds_ only lends its storage, so the several passes of a frame can reuse one buffer.
    ids.clear();
    for (auto& r : routines_) ids.push_back(r.id);
    for (int id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [&](const RoutineEntry& e) { return e.id == id; });
        if (it == routines_.end() || it->finished) continue;
        Component* owner = it->owner.get();
        if (!owner) {
            it->finished = true;
            continue;
        }
        const WakeCondition& w = it->h.promise().wake;
        bool ready = false;
        // Called after each physics step, after the delayed calls and at the end of the frame.
        // Apart from Now, each kind of wait is tested in just one of these phases, so time, frame
        // and predicate waits are looked at once per frame.
        switch (w.kind) {
            case WakeKind::Now:
                ready = true;
                break;
            case WakeKind::GameTime:
                ready = phase == WakeKind::GameTime && clock_.time + 1e-9 >= w.at;
                break;
            case WakeKind::RealTime:
                ready = phase == WakeKind::GameTime && clock_.unscaled + 1e-9 >= w.at;
                break;
            case WakeKind::NextFrame:
                // The stamp is the frame in which the routine last ran. One started by an update
                // in frame 10 is passed over by that frame's check and goes on in frame 11.
                ready = phase == WakeKind::GameTime && clock_.frame > it->frameStamp;
                break;
            case WakeKind::PhysicsStep:
                ready = phase == WakeKind::PhysicsStep && physicsSteps_ > it->stepStamp;
                break;
            case WakeKind::EndOfFrame:
                ready = phase == WakeKind::EndOfFrame;
                break;
            case WakeKind::Until:
                ready = phase == WakeKind::GameTime && w.predicate && w.predicate();
                break;
        }
        if (ready) resume(*it);
    }
    routineIds_ = std::move(ids);
    // Finished frames are destroyed here rather than in stopRoutines, because a routine may stop
    // itself, and a coroutine frame must not be destroyed while it is running.
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.finished && r.owner) return false;
        if (r.h) r.h.destroy();
        return true;
    });
}

// The id, handle and owner are copied out first, since `r` must not be used once the routine has
// run.
void Engine::resume(RoutineEntry& r) {
    int id = r.id;
    Routine::Handle h = r.h;
    Component* owner = r.owner.get();
    try {
        h.resume();
    } catch (const std::exception& e) {
        Log::error(std::string("exception in routine on '") + (owner ? owner->object().path() : "?") +
                   "': " + e.what());
    }
    // `r` may have moved if the routine started another one: look the entry up again.
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [&](const RoutineEntry& e) { return e.id == id; });
    if (it == routines_.end()) return;
    // Stamped after the run, so that the next wait counts from the frame and step in which it
    // began.
    it->frameStamp = clock_.frame;
    it->stepStamp = physicsSteps_;
    if (h.done()) it->finished = true;
}

void Engine::endOfFrame() {
    resumeRoutines(WakeKind::EndOfFrame);
    // Delays run on game time, so they do not advance while the clock is held. Those now due join
    // the queue emptied below and go in this same frame.
    for (auto& [h, due] : delayedDestroys_)
        if (h && due <= clock_.time + 1e-9) queueDestroy(*h, 0);
    std::erase_if(delayedDestroys_, [&](auto& p) {
        return !p.first || p.first->destroyPending_ || p.second <= clock_.time + 1e-9;
    });

    // An onDestroy may queue further objects or components, so the loop goes on until both queues
    // stay empty. Each queue is moved out before it is walked, and its handles read empty for
    // anything already freed along with a parent.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objects)
            if (h) destroyNow(*h);
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps)
            if (h) destroyComponentNow(*h);
    }
    // Last, so that the old scene is not taken down under a running update, routine or destroy
    // pass.
    applySceneLoad();
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

Object& Engine::newObject(std::string name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(std::move(name)));
    Object& o = *owned;
    // The map is keyed by address, so owned_.count(p) can tell whether a pointer still refers to
    // an object without reading through it.
    owned_.emplace(&o, std::move(owned));
    if (parent) {
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
        // A child takes over its parent's state: under a tree still being built off-line it is not
        // live either, and gets its hooks only when goLive reaches the tree.
        o.live_ = parent->live_;
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        sceneRoots_.push_back(&o);
        o.live_ = true;
        o.activeInHierarchy_ = true;
    }
    return o;
}

std::vector<Object*> Engine::roots() const {
    std::vector<Object*> r = sceneRoots_;
    r.insert(r.end(), persistentRoots_.begin(), persistentRoots_.end());
    return r;
}

// Scene roots come before persistent ones and parents before their children, which decides what
// the find functions return first. Objects waiting for destruction are left out, though still in
// memory.
std::vector<Object*> Engine::allObjects() const {
    std::vector<Object*> out;
    out.reserve(owned_.size());
    auto collect = [&](Object& o) {
        if (!o.destroyPending_) out.push_back(&o);
    };
    for (Object* r : sceneRoots_) visitTree(*r, collect);
    for (Object* r : persistentRoots_) visitTree(*r, collect);
    return out;
}

void Engine::placeRoot(Object& o, int index) {
    auto& list = o.persistent_ ? persistentRoots_ : sceneRoots_;
    if (std::find(list.begin(), list.end(), &o) != list.end()) return;
    // With three roots, indices 0 to 3 insert at that place, while -1 or 4 append.
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(&o);
    else
        list.insert(list.begin() + index, &o);
}

namespace {
// Removes one entry, searching from the back: objects go in the reverse of the order they came,
// and whole scenes are taken down from the back (see unloadScene), so this is usually one step.
bool eraseFromBack(std::vector<Object*>& list, const Object* o) {
    auto it = std::find(list.rbegin(), list.rend(), o);
    if (it == list.rend()) return false;
    // A reverse iterator's base() is one past the element it refers to, so the next one's base()
    // is the element itself.
    list.erase(std::next(it).base());
    return true;
}
}  // namespace

void Engine::removeRoot(Object& o) {
    auto& first = o.persistent_ ? persistentRoots_ : sceneRoots_;
    auto& second = o.persistent_ ? sceneRoots_ : persistentRoots_;
    // The persistent flag only decides which list is searched first; the other is tried when the
    // object is not there.
    if (!eraseFromBack(first, &o)) eraseFromBack(second, &o);
}

int Engine::rootIndex(const Object& o) const {
    const auto& list = o.persistent_ ? persistentRoots_ : sceneRoots_;
    auto it = std::find(list.begin(), list.end(), &o);
    // placeRoot reads the -1 for "not found" as a request to append.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Nothing looks for an earlier entry, so this must run once per component: a second run would give
// it two updates in every frame.
void Engine::registerHooks(Component& c) {
    for (int i = 0; i < kHookCount; ++i)
        if (c.hooks_ & (1u << i)) hookLists_[i].emplace_back(&c);
    // Camera is final: comparing the type is enough, and a cast that fails walks every base.
    if (typeid(c) == typeid(Camera)) cameras_.emplace_back(static_cast<Camera*>(&c));
}

// Expired handles are dropped on each call, which lets Camera::main dereference the rest
// unchecked. The order is that of registration.
const std::vector<Handle<Camera>>& Engine::cameras() {
    std::erase_if(cameras_, [](const Handle<Camera>& h) { return !h; });
    return cameras_;
}

// Runs awake once in a component's life, and does so for a disabled component too. The flag is set
// first, so a path that leads back here from inside awake does nothing.
void Engine::awaken(Component& c) {
    if (c.awoken_ || c.destroyPending_) return;
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
}

// Safe to call repeatedly: enabledCalled_ pairs every onEnable with one onDisable. It is set
// before the callback, so if onEnable disables its own component, componentEnabledChanged sees the
// flag and runs onDisable.
void Engine::enableIfReady(Component& c) {
    if (!c.enabled_ || !c.awoken_ || c.enabledCalled_ || c.destroyPending_ || c.object_->destroyPending_ ||
        !c.object_->activeInHierarchy_)
        return;
    c.enabledCalled_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // Switching a component off and on before its first frame queues it twice; flushStarts skips
    // the second entry because started_ is set by then.
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void Engine::componentAttached(Component& c) {
    // Hooks are registered even on an inactive object, because activationChanged does not do it
    // later.
    registerHooks(c);
    if (!c.object_->activeInHierarchy_) return;
    awaken(c);
    enableIfReady(c);
}

// Flags and hooks are set for the whole tree before goLive runs any callback, so an awake that
// looks at another object of the tree finds its state settled. An inactive object makes everything
// below it inactive.
void Engine::markLive(Object& o, bool parentActive) {
    o.live_ = true;
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (auto& c : o.components_) registerHooks(*c);
    for (Transform* ch : o.transform_.children_) markLive(ch->object(), o.activeInHierarchy_);
}

void Engine::goLive(Object& root) {
    Object* p = root.parent();
    markLive(root, p ? p->activeInHierarchy_ : true);
    auto start = [&](Object& o) {
        if (!o.activeInHierarchy_) return;
        // Each component gets awake and onEnable together before the next one's awake, so awake
        // cannot count on later components being awake.
        for (Component* c : componentList(o)) {
            awaken(*c);
            enableIfReady(*c);
        }
    };
    preorder(root, start);
}

// Callbacks may add components and so move o.components_; the loops run over this copy instead.
// Added ones are not in it and are brought up by componentAttached.
std::vector<Component*> Engine::componentList(Object& o) {
    std::vector<Component*> out;
    for (auto& c : o.components_) out.push_back(c.get());
    return out;
}

// Handles the components of this object alone, not its children. The caller must have updated
// activeInHierarchy_ already, since enableIfReady tests it. Deactivating stops routines but leaves
// delayed calls pending.
void Engine::activationChanged(Object& o, bool nowActive) {
    for (Component* c : componentList(o)) {
        if (nowActive) {
            awaken(*c);
            enableIfReady(*c);
        } else {
            stopRoutines(*c, 0, true);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guarded(*c, "onDisable", [&] { c->onDisable(); });
            }
        }
    }
}

// Unlike deactivating the object, disabling a component lets its routines run on.
void Engine::componentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (c.object_->activeInHierarchy_) {
            awaken(c);
            enableIfReady(c);
        }
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void Engine::queueDestroy(Object& o, float delay) {
    if (o.destroyPending_) return;
    if (delay > 0) {
        // Nothing is marked yet: until the delay has passed the object goes on as usual.
        delayedDestroys_.emplace_back(Handle<Object>(&o), clock_.time + delay);
        return;
    }
    // Marking the whole tree at once hides it from hook walks and searches for the rest of the
    // frame, while its memory stays valid until endOfFrame. Only the top is queued, as destroyNow
    // takes the children along.
    auto mark = [](Object& x) { x.destroyPending_ = true; };
    visitTree(o, mark);
    destroyQueue_.emplace_back(&o);
}

void Engine::queueDestroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(&c);
}

// Moves the whole tree that holds `o`, since only roots are kept across scenes. unloadScene
// destroys what is in sceneRoots_, so leaving that list is what preserves it.
void Engine::makePersistent(Object& o) {
    Object* root = &o;
    while (root->parent()) root = root->parent();
    if (root->persistent_) return;
    std::erase(sceneRoots_, root);
    auto mark = [](Object& x) { x.persistent_ = true; };
    visitTree(*root, mark);
    persistentRoots_.push_back(root);
}

void Engine::destroyNow(Object& o) {
    if (!owned_.count(&o)) return;
    // Children go first, so that a parent's onDestroy still sees a consistent tree above it. They
    // go in their own order; the list is turned round so that each leaves from its back.
    std::vector<Transform*> children(o.transform_.children_);
    std::reverse(o.transform_.children_.begin(), o.transform_.children_.end());
    for (Transform* ch : children) destroyNow(ch->object());
    o.destroyPending_ = true;
    for (Component* c : componentList(o)) {
        c->destroyPending_ = true;
        stopRoutines(*c, 0, true);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded(*c, "onDisable", [&] { c->onDisable(); });
        }
        // A component that was never awoken, on an object that was never active, gets no
        // onDestroy.
        if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    }
    // Systems hear of it while the object and its components are still intact, so they can let go
    // of what they hold for it.
    forEachSystem(systemOrder_, [&](EngineSystem& s) { s.objectDestroyed(o); });
    freeObject(&o);
}

void Engine::destroyComponentNow(Component& c) {
    Object& o = *c.object_;
    stopRoutines(c, 0, true);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    // This deletes `c`, so it has to come last.
    std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::freeObject(Object* o) {
    freeTree(o, true);
}

// Frees without running any callback. With `detach` false the caller answers for the list that
// still points at `o`: the parent clears its children below, and discardBuilt has already cleared
// the root lists.
void Engine::freeTree(Object* o, bool detach) {
    // The children go with o: none needs taking out of o's list one by one.
    for (Transform* ch : o->transform_.children_) freeTree(&ch->object(), false);
    o->transform_.children_.clear();
    if (detach) {
        if (o->transform_.parent_)
            o->transform_.detachFromParent();
        else
            removeRoot(*o);
    }
    // Expiring comes first, so that handles read empty before erase deletes the object.
    o->lifetime_.expire();
    owned_.erase(o);
}

void Engine::unloadScene() {
    forEachSystem(systemOrder_, [&](EngineSystem& s) { s.sceneWillUnload(); });
    // Roots are destroyed in their own order; the list is turned round so each leaves from its back.
    std::vector<Object*> roots(sceneRoots_);
    std::reverse(sceneRoots_.begin(), sceneRoots_.end());
    for (Object* r : roots) destroyNow(*r);
    pendingStart_.erase(
        std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](auto& h) { return !h; }),
        pendingStart_.end());
}

// ---------------------------------------------------------------------------------------------
// Scene loads

void Engine::requestSceneLoad(std::string name, std::shared_ptr<AsyncLoad> async) {
    if (!SceneManager::sceneExists(name)) {
        Log::error("scene '" + name + "' does not exist (no " + ("scenes/" + name + ".json") +
                   "); staying in '" + activeScene_ + "'");
        // The load is marked both failed and done, so that code waiting for isDone does not wait
        // for good.
        if (async) {
            async->failed = true;
            async->isDone = true;
        }
        return;
    }
    // Only noted here; applySceneLoad acts at the end of the frame, and a later request in the
    // same frame replaces this one.
    pendingScene_ = std::move(name);
    pendingAsync_ = std::move(async);
    hasPendingScene_ = true;
}

void Engine::applySceneLoad() {
    if (!hasPendingScene_) return;
    if (pendingAsync_) {
        // An asynchronous load reports progress for a frame before it switches.
        if (pendingAsync_->progress < 0.9f || !pendingAsync_->allowSceneActivation) {
            // Requested in frame 10, a load reaches 0.9 at the end of that frame and switches at
            // the end of frame 11, or of the first later frame that finds allowSceneActivation
            // set.
            pendingAsync_->progress = 0.9f;
            return;
        }
    }
    // The request is cleared before loading, so one made during the load is kept for the next
    // frame's end.
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    auto async = std::move(pendingAsync_);
    pendingAsync_.reset();
    try {
        SceneManager::loadSceneNow(name);
        if (async) {
            async->progress = 1.0f;
            async->isDone = true;
        }
    } catch (const std::exception& e) {
        Log::error(std::string("scene '") + name + "' could not be loaded: " + e.what() + "; staying in '" +
                   activeScene_ + "'");
        if (async) {
            async->failed = true;
            async->isDone = true;
        }
    }
}

void Engine::replaceScene(const std::string& name, const std::vector<Object*>& newRoots) {
    // The new scene's roots were built off-line (not live); take them out while the old scene goes.
    const std::unordered_set<Object*> fresh(newRoots.begin(), newRoots.end());
    std::erase_if(sceneRoots_, [&](Object* r) { return fresh.count(r) != 0; });
    unloadScene();
    // The physics steps start with the scene: a scene plays the same whatever ran before it (the
    // 0.02 s steps and the frames fall in step again only every 0.1 s, so a scene loaded on
    // another frame of that cycle would see every contact at other moments).
    clock_.fixedTime = clock_.time;
    for (Object* r : newRoots) sceneRoots_.push_back(r);
    // The name is set before goLive, so every awake and onEnable of the new scene already runs
    // under it.
    activeScene_ = name;
    for (Object* r : newRoots) goLive(*r);
    forEachSystem(systemOrder_, [&](EngineSystem& s) { s.sceneLoaded(); });
}

void Engine::discardBuilt(const std::vector<Object*>& roots) {
    // Top-level objects leave the roots in one pass; those under a parent leave their parent.
    std::unordered_set<Object*> top;
    for (Object* r : roots) {
        if (!owned_.count(r)) continue;
        if (r->transform_.parent_)
            freeObject(r);
        else
            top.insert(r);
    }
    if (top.empty()) return;
    std::erase_if(sceneRoots_, [&](Object* r) { return top.count(r) != 0; });
    std::erase_if(persistentRoots_, [&](Object* r) { return top.count(r) != 0; });
    // top.erase succeeds once per object, so a root listed twice is freed only once.
    for (Object* r : roots)
        if (top.erase(r)) freeTree(r, false);
}

// ---------------------------------------------------------------------------------------------
// Delayed calls and routines

void Engine::addInvoke(Component& owner, std::string name, double due, float repeat,
                       std::function<void()> fn) {
    invokes_.push_back(
        {Handle<Component>(&owner), std::move(name), due, repeat, std::move(fn), false, invokeOrder_++});
}

// Matching calls are only marked, because a callback inside runInvokesAndRoutines may be the one
// cancelling.
void Engine::cancelInvokes(Component& owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e.owner.get() == &owner && (all || e.name == name)) e.cancelled = true;
}

bool Engine::hasInvoke(const Component& owner, std::string_view name) const {
    // A single call is marked cancelled before it runs, so inside its own callback this is already
    // false.
    for (auto& e : invokes_)
        if (!e.cancelled && e.owner.get() == &owner && e.name == name) return true;
    return false;
}

int Engine::addRoutine(Component& owner, Routine::Handle h) {
    int id = nextRoutineId_++;
    // Stored before it first runs, so that a stopAllRoutines inside the routine finds it. If it
    // ends at once, the entry stays until the next resumeRoutines.
    routines_.push_back({Handle<Component>(&owner), id, h, false, clock_.frame, physicsSteps_});
    // A routine runs at once up to its first wait.
    resume(routines_.back());
    return id;
}

void Engine::stopRoutines(Component& owner, int id, bool all) {
    for (auto& r : routines_)
        if (r.owner.get() == &owner && (all || r.id == id)) r.finished = true;
}

// ---------------------------------------------------------------------------------------------
// Finding objects

Object* findWithTag(std::string_view tag) {
    // Every call collects the full object list first, so the cost grows with the number of objects
    // even when the match comes early.
    for (Object* o : Engine::current().allObjects())
        if (o->activeInHierarchy() && o->compareTag(tag)) return o;
    return nullptr;
}

std::vector<Object*> findObjectsWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (Object* o : Engine::current().allObjects())
        if (o->activeInHierarchy() && o->compareTag(tag)) out.push_back(o);
    return out;
}

Object* findObject(std::string_view nameOrPath) {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (Object* o : Engine::current().allObjects())
            if (o->activeInHierarchy() && o->name() == nameOrPath) return o;
        return nullptr;
    }
    // "Level/Birds/Red" splits into the root "Level" and the path "Birds/Red" below it. When
    // several roots share the name, each is tried until one leads to an active object.
    std::string_view first = nameOrPath.substr(0, slash);
    for (Object* r : Engine::current().roots()) {
        if (r->name() != first || r->isDestroyPending()) continue;
        if (Transform* t = r->transform().find(nameOrPath.substr(slash + 1));
            t && t->object().activeInHierarchy())
            return &t->object();
    }
    return nullptr;
}

}  // namespace zv

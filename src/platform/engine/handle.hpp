#pragma once
// Weak handles: game code keeps these instead of raw pointers. A handle to an object or
// component that has been destroyed reads as empty, so "does it still exist" is a handle test.

#include <memory>

namespace zv {

/// The liveness token every object and component carries; handles watch it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    /// Ends the lifetime: every handle to this thing reads empty from now on.
    void expire() { token_.reset(); }
    /// True until `expire()`.
    bool alive() const { return token_ != nullptr; }
    std::weak_ptr<char> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

/// A weak reference to an object or component of type T.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// Watches `p` (which may be null); T must derive from Lifetime.
    Handle(T* p) : ptr_(p) {
        if (p) token_ = p->lifetime().watch();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& o) : Handle(o.get()) {}

    /// The target, or null once it has been destroyed.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Forgets the target.
    void reset() { ptr_ = nullptr; token_.reset(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace zv

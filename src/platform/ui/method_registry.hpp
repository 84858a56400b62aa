#pragma once
// Operations of component types that scene files may bind by name (a button's "onClick"). Register
// them next to the class, beside its ZV_COMPONENT:
//
//   ZV_METHODS(MainMenuController, m) {
//       m.method("showExitPanel", &MainMenuController::showExitPanel);   // void ()
//       m.method("PlayGame", &MainMenuController::PlayGame);             // void (std::string)
//   }
//
// One name may carry one operation of each argument kind: none, int and string. A binding picks
// the kind by the argument it gives.

#include <functional>
#include <map>
#include <string>

#include "platform/engine/object.hpp"

namespace zv {

/// The argument a binding passes: none, an integer or a string.
enum class MethodArg { None, Int, String };

/// The callable operations of one name.
struct MethodSet {
    std::function<void(Component&)> none;                            ///< no argument
    std::function<void(Component&, int)> withInt;                    ///< an integer argument
    std::function<void(Component&, const std::string&)> withString;  ///< a string argument
    /// True when an operation of that argument kind exists.
    bool accepts(MethodArg arg) const;
};

/// Collects the operations of component type T.
template <class T>
class Methods {
  public:
    /// Registers `fn` under `name`; overloads of one name register once per argument kind.
    Methods& method(const std::string& name, void (T::*fn)()) {
        set_[name].none = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    Methods& method(const std::string& name, void (T::*fn)(int)) {
        set_[name].withInt = [fn](Component& c, int v) { (static_cast<T&>(c).*fn)(v); };
        return *this;
    }
    Methods& method(const std::string& name, void (T::*fn)(std::string)) {
        set_[name].withString = [fn](Component& c, const std::string& v) { (static_cast<T&>(c).*fn)(v); };
        return *this;
    }
    Methods& method(const std::string& name, void (T::*fn)(const std::string&)) {
        set_[name].withString = [fn](Component& c, const std::string& v) { (static_cast<T&>(c).*fn)(v); };
        return *this;
    }
    std::map<std::string, MethodSet>& sets() { return set_; }

  private:
    std::map<std::string, MethodSet> set_;
};

class MethodRegistry {
  public:
    struct Type {
        std::string name;
        std::function<Component*(Object&)> find;  ///< the object's first component of this type, or null
        std::map<std::string, MethodSet> methods;
    };
    /// Registers the operations `describe` lists under the type name `name`; true (for static init).
    template <class T>
    static bool add(const std::string& name, void (*describe)(Methods<T>&)) {
        Methods<T> m;
        describe(m);
        Type& t = types()[name];
        t.name = name;
        t.find = [](Object& o) -> Component* { return o.getComponent<T>(); };
        for (auto& [k, v] : m.sets()) t.methods[k] = std::move(v);
        return true;
    }
    /// The type registered under `name`, or null.
    static const Type* find(const std::string& name);

  private:
    static std::map<std::string, Type>& types();
};

}  // namespace zv

#define ZV_METHODS(T, m)                                         \
    static void zvMethods_##T(::zv::Methods<T>& m);              \
    [[maybe_unused]] static const bool zvMethodsRegistered_##T = \
        ::zv::MethodRegistry::add<T>(#T, &zvMethods_##T);        \
    static void zvMethods_##T([[maybe_unused]] ::zv::Methods<T>& m)

#pragma once
// The registry of component types that scene and template files may name, with their fields bound
// by name. Register a component next to its class:
//
//   ZV_COMPONENT(GameManager, f) {
//       f.field("target", &GameManager::target);
//       f.field("slingShot", &GameManager::slingShot);   // zv::Handle<SlingShot>: a path in the file
//   }
//
// A field's JSON value is read by FieldCodec<T>; specialise it for new field types (next to the type).
// Object and component references are paths of object names from the file's root ("Canvas/Panel").

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"

namespace zv {

using Json = nlohmann::json;

/// A scene or template file that cannot be loaded; the message names the file and the place.
class LoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// What a field reader needs while a file is loaded: where it is, and a way to resolve references
/// once the whole tree exists.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    /// Throws a LoadError naming the file and the place being read.
    [[noreturn]] virtual void fail(const std::string& message) const = 0;
    /// Runs `resolve` after every object of the file exists; `path` is the reference being resolved.
    virtual void defer(std::string path, std::function<void(Object*)> resolve) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // static void read(const Json&, T&, LoadContext&);

/// A short excerpt of a value for an error message: a bad value in a file can be megabytes long.
std::string excerpt(const Json& j);

/// Reads a number that must fit T: integers must be whole and in T's range, floating-point values
/// finite and in T's range. Fails through `c` naming what was expected and an excerpt of the value.
template <class T>
T readNumber(const Json& j, LoadContext& c);

namespace detail {
inline void expect(const Json& j, bool ok, const char* what, LoadContext& ctx) {
    if (!ok) ctx.fail(std::string("expected ") + what + ", found " + excerpt(j));
}
[[noreturn]] void failRange(const Json& j, const std::string& what, LoadContext& c);
}  // namespace detail

template <class T>
T readNumber(const Json& j, LoadContext& c) {
    if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        if (!j.is_number_integer()) detail::failRange(j, "an integer", c);
        auto outOfRange = [&] {
            detail::failRange(
                j, "an integer from " + std::to_string(L::min()) + " to " + std::to_string(L::max()), c);
        };
        if (j.is_number_unsigned()) {
            const std::uint64_t u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(L::max())) outOfRange();
            return static_cast<T>(u);
        }
        const std::int64_t i = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < static_cast<std::int64_t>(L::min()) || i > static_cast<std::int64_t>(L::max()))
                outOfRange();
        } else {
            if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(L::max())) outOfRange();
        }
        return static_cast<T>(i);
    } else {
        static_assert(std::is_floating_point_v<T>);
        if (!j.is_number()) detail::failRange(j, "a number", c);
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            detail::failRange(j, "a finite number within range", c);
        return static_cast<T>(d);
    }
}

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& v, LoadContext& c) {
        detail::expect(j, j.is_boolean(), "true or false", c);
        v = j.get<bool>();
    }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const Json& j, T& v, LoadContext& c) { v = readNumber<T>(j, c); }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(const Json& j, T& v, LoadContext& c) { v = readNumber<T>(j, c); }
};
/// Enumerations are stored by number.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const Json& j, T& v, LoadContext& c) { v = static_cast<T>(readNumber<int>(j, c)); }
};
template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& v, LoadContext& c) {
        detail::expect(j, j.is_string(), "a string", c);
        v = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void read(const Json& j, Vec2& v, LoadContext& c);
};
template <>
struct FieldCodec<Vec3> {
    static void read(const Json& j, Vec3& v, LoadContext& c);
};
/// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& v, LoadContext& c);
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& v, LoadContext& c) {
        detail::expect(j, j.is_array(), "an array", c);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], v[i], c);
    }
};
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void read(const Json& j, std::array<T, N>& v, LoadContext& c) {
        detail::expect(j, j.is_array() && j.size() == N, ("an array of " + std::to_string(N)).c_str(), c);
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::read(j[i], v[i], c);
    }
};
/// A reference to an object (Handle<Object>) or to a component on it (Handle<SomeComponent>),
/// written as the object's path from the file's root, or null.
template <class T>
struct FieldCodec<Handle<T>> {
    static void read(const Json& j, Handle<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        detail::expect(j, j.is_string(), "an object path or null", c);
        const std::string& path = j.get_ref<const std::string&>();
        if constexpr (std::is_same_v<T, Object>) {
            c.defer(path, [&v](Object* o) { v = Handle<Object>(o); });  // any object will do
        } else {
            c.defer(path, [&v, path, &c](Object* o) {
                T* comp = o->getComponent<T>();
                if (!comp) c.fail("object '" + path + "' has no component of the referenced type");
                v = Handle<T>(comp);
            });
        }
    }
};

/// Binds the named fields of component type T.
template <class T>
class Fields {
  public:
    using Setter = std::function<void(Component&, const Json&, LoadContext&)>;
    using Setters = std::unordered_map<std::string, Setter>;
    template <class M>
    Fields& field(const std::string& name, M T::*member) {
        setters_[name] = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    /// A field read by custom code.
    Fields& custom(const std::string& name, std::function<void(T&, const Json&, LoadContext&)> fn) {
        setters_[name] = [fn](Component& c, const Json& j, LoadContext& ctx) {
            fn(static_cast<T&>(c), j, ctx);
        };
        return *this;
    }
    Setters& setters() { return setters_; }

  private:
    Setters setters_;
};

class ComponentRegistry {
  public:
    struct Type {
        std::string name;
        std::function<Component&(Object&)> create;  ///< adds a new component of this type
        /// The field setters by field name (looked up for every field a file sets).
        std::unordered_map<std::string, std::function<void(Component&, const Json&, LoadContext&)>> fields;
    };
    /// Registers T under `name` with the fields `describe` binds; returns true (for static init).
    template <class T>
    static bool add(const std::string& name, void (*describe)(Fields<T>&)) {
        Fields<T> f;
        if (describe) describe(f);
        Type t;
        t.name = name;
        t.create = [name](Object& o) -> Component& {
            Component& c = o.addComponent<T>();
            setTypeName(c, name);
            return c;
        };
        t.fields = std::move(f.setters());
        index(types()[name] = std::move(t));
        return true;
    }
    /// The type registered under `name`, or null.
    static const Type* find(const std::string& name);
    static std::vector<std::string> names();

  private:
    static std::map<std::string, Type>& types();
    static void index(const Type& t);
    static void setTypeName(Component& c, const std::string& name);
};

}  // namespace zv

#define ZV_COMPONENT(T, f)                                    \
    static void zvDescribe_##T(::zv::Fields<T>& f);           \
    [[maybe_unused]] static const bool zvRegistered_##T =     \
        ::zv::ComponentRegistry::add<T>(#T, &zvDescribe_##T); \
    static void zvDescribe_##T([[maybe_unused]] ::zv::Fields<T>& f)

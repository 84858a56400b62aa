/*
 * Stores the component types a file may name and reads vectors and colours from JSON. Types live
 * in a name-ordered map that owns them, and a hashed index beside it points into that map, so a
 * type must be stored before it is indexed. The readers either fill their output or leave through
 * the load context's fail(), which throws, with a shortened copy of the bad value in the message.
 */
#include "platform/engine/registry.hpp"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace zv {

// Built on first call, because registrations run during static initialisation of other source
// files, in no fixed order.
std::map<std::string, ComponentRegistry::Type>& ComponentRegistry::types() {
    static std::map<std::string, Type> t;
    return t;
}

namespace {
// The registered types by name, hashed: every component of every file loaded is looked up here.
std::unordered_map<std::string_view, const ComponentRegistry::Type*>& typeIndex() {
    static std::unordered_map<std::string_view, const ComponentRegistry::Type*> i;
    return i;
}
}  // namespace

void ComponentRegistry::index(const Type& t) {
    // Both the key and the pointer refer into the map's node, which std::map does not move when
    // others are added; erasing a type would leave both dangling.
    typeIndex()[t.name] = &t;
}

const ComponentRegistry::Type* ComponentRegistry::find(const std::string& name) {
    auto& i = typeIndex();
    auto it = i.find(name);
    return it == i.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [n, t] : types()) out.push_back(n);
    return out;
}

void ComponentRegistry::setTypeName(Component& c, const std::string& name) {
    c.typeName_ = name;
}

std::string excerpt(const Json& j) {
    // Large values are summarised before anything is written out; small ones are dumped and cut.
    constexpr std::size_t kMax = 60;
    if ((j.is_array() || j.is_object()) && j.size() > kMax)
        return std::string(j.is_array() ? "an array of " : "an object of ") + std::to_string(j.size()) +
               " entries";
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Keeps 57 bytes and adds three dots, so a cut excerpt is exactly 60 long.
    if (s.size() > kMax) s = s.substr(0, kMax - 3) + "...";
    return s;
}

namespace detail {
void failRange(const Json& j, const std::string& what, LoadContext& c) {
    const std::string message = "expected " + what + ", found " + excerpt(j);
    c.fail(message);
    throw LoadError(message);  // fail() throws; this only tells the compiler
}
}  // namespace detail

namespace {
// Reads [a, b, …] of `min` to `max` numbers into `out`; false when it is no such array.
bool readFloats(const Json& j, std::size_t min, std::size_t max, float* out, LoadContext& c) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (std::size_t i = 0; i < j.size(); ++i) out[i] = readNumber<float>(j[i], c);
    return true;
}
}  // namespace

void FieldCodec<Vec2>::read(const Json& j, Vec2& v, LoadContext& c) {
    float f[2];
    if (!readFloats(j, 2, 2, f, c)) c.fail("expected [x, y], found " + excerpt(j));
    v = {f[0], f[1]};
}

void FieldCodec<Vec3>::read(const Json& j, Vec3& v, LoadContext& c) {
    // Seeds z from the caller's value, so [1, 2] read into a vector with z 5 gives {1, 2, 5}.
    float f[3] = {0, 0, v.z};
    if (!readFloats(j, 2, 3, f, c)) c.fail("expected [x, y] or [x, y, z], found " + excerpt(j));
    v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::read(const Json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#')
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
        else if (s.size() == 9 && s[0] == '#')
            n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
        // n is still 0 when the length or the '#' did not match. "#ff8000" scans as 255, 128, 0
        // and becomes about {1, 0.5, 0, 1}.
        if (n < 3) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + excerpt(j));
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    float f[4] = {0, 0, 0, 1};
    if (!readFloats(j, 3, 4, f, c)) c.fail("expected [r, g, b(, a)] or \"#rrggbb\", found " + excerpt(j));
    v = {f[0], f[1], f[2], f[3]};
}

}  // namespace zv

#include "platform/engine/registry.hpp"

#include <cstdio>

namespace zv {

std::map<std::string, ComponentRegistry::Type>& ComponentRegistry::types() {
    static std::map<std::string, Type> t;
    return t;
}

const ComponentRegistry::Type* ComponentRegistry::find(const std::string& name) {
    auto& t = types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [n, t] : types()) out.push_back(n);
    return out;
}

void ComponentRegistry::setTypeName(Component& c, const std::string& name) { c.typeName_ = name; }

void FieldCodec<Vec2>::read(const Json& j, Vec2& v, LoadContext& c) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.fail("expected [x, y], found " + j.dump());
    v = {j[0].get<float>(), j[1].get<float>()};
}

void FieldCodec<Vec3>::read(const Json& j, Vec3& v, LoadContext& c) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) c.fail("expected [x, y] or [x, y, z], found " + j.dump());
    for (auto& e : j)
        if (!e.is_number()) c.fail("expected numbers, found " + j.dump());
    v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : v.z};
}

void FieldCodec<Color>::read(const Json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
        else if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
        if (n < 3) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + j.dump());
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) c.fail("expected [r, g, b(, a)] or \"#rrggbb\", found " + j.dump());
    for (auto& e : j)
        if (!e.is_number()) c.fail("expected numbers, found " + j.dump());
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

}  // namespace zv

/*
 * Maps layer names to indexes and back through one shared table, which grows when nameToLayer
 * meets an unknown name.
 */
#include "platform/engine/layers.hpp"

#include <algorithm>
#include <map>

namespace zv {

namespace {
std::map<std::string, int>& table() {
    static std::map<std::string, int> t{{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2},
                                        {"Water", 4}, {"UI", 5}};
    return t;
}
}  // namespace

int Layers::nameToLayer(const std::string& name) {
    auto& t = table();
    if (auto it = t.find(name); it != t.end()) return it->second;
    int next = 8;
    // The built-in indexes end at 5, so the first new name gets 8 and the next 9.
    for (auto& [n, i] : t) next = std::max(next, i + 1);
    t[name] = std::min(next, 31);
    return t[name];
}

std::string Layers::layerToName(int index) {
    for (auto& [n, i] : table())
        if (i == index) return n;
    return std::to_string(index);
}

}  // namespace zv

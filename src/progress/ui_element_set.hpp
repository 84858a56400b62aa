#pragma once
// One group of a panel's elements that enter and leave together (UIBase): which elements, how far
// they travel, how long they take and how they are staggered.

#include <vector>

#include "platform/engine/handle.hpp"
#include "platform/engine/registry.hpp"

namespace zv {
class Object;
}

namespace zorvane {

struct UiElementSet {
    std::vector<zv::Handle<zv::Object>> elements;  ///< the group's elements, in order
    float distance = 500.0f;      ///< canvas units an element starts from (or leaves to) its place
    float time = 0.4f;            ///< seconds each element's motion takes
    float Delay = 0.0f;           ///< seconds before the first element moves
    float elementsDelay = 0.01f;  ///< extra seconds of delay per element index
    bool needFade = true;         ///< also fade the element's pictures and texts

    /// The delay of the element at `index`: Delay + elementsDelay × index.
    float delayOf(int index) const { return Delay + elementsDelay * static_cast<float>(index); }
    /// True when the group has at least one element entry.
    bool hasElements() const { return !elements.empty(); }
};

}  // namespace zorvane

/// A group in a scene file: {"elements": [PATH, …], "distance": 500, "time": 0.4, "Delay": 0,
/// "elementsDelay": 0.01, "needFade": true}; omitted keys keep their defaults, unknown keys fail.
template <>
struct zv::FieldCodec<zorvane::UiElementSet> {
    static void read(const Json& j, zorvane::UiElementSet& v, LoadContext& c);
};

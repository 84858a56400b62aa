#pragma once
// Physics layers by name: "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4),
// "UI" (5); any other name a scene or a component uses gets the next free index from 8 up.

#include <string>

namespace zv {

class Layers {
public:
    /// The index of layer `name`, giving a new name the next free index (at most 31).
    static int nameToLayer(const std::string& name);
    /// The name of layer `index`, or its number as text when it has none.
    static std::string layerToName(int index);
};

}  // namespace zv

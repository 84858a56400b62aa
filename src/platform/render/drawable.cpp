/*
 * Keeps the render system's draw list in step with a drawable's component callbacks, and numbers
 * sorting layer names in one list shared by all drawables.
 */
#include "platform/render/drawable.hpp"

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"

namespace zv {

int Drawable::sortingLayerIndex(const std::string& name) {
    static std::vector<std::string> layers{"Background", "Default", "Foreground"};
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    // A new name keeps this index for the rest of the run.
    layers.push_back(name);
    return static_cast<int>(layers.size() - 1);
}

void Drawable::onEnable() {
    if (Engine::exists()) RenderSystem::get().addDrawable(*this);
}

void Drawable::onDisable() {
    if (Engine::exists()) RenderSystem::get().removeDrawable(*this);
}

void Drawable::onDestroy() {
    if (registered_ && Engine::exists()) RenderSystem::get().removeDrawable(*this);
}

}  // namespace zv

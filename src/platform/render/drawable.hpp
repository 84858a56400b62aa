#pragma once
// The base of everything the render system draws. A drawable registers with the render system while
// it is enabled and its object active, and is drawn once per frame in sorting order.
//
// World drawables are drawn first, sorted by sorting layer ("Background", "Default", "Foreground",
// then other layer names in the order they are first used), then `sortingOrder`, then z (larger z,
// further away, first), then registration order. Screen-space drawables (UI canvases) are drawn after
// the whole world, sorted by layer and order the same way, and ignore the camera.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/registry.hpp"
#include "platform/render/draw_context.hpp"

namespace zv {

class Drawable : public Component {
  public:
    std::string sortingLayerName = "Default";  ///< the sorting layer, by name
    int sortingOrder = 0;                      ///< order inside the layer; higher draws later

    /// Draws this drawable; `ctx.worldToView()` is the camera's map for world drawables.
    virtual void draw(DrawContext& ctx) = 0;
    /// True for screen-space drawables, drawn after the world in game-view pixels.
    bool screenSpace() const { return screenSpace_; }

    /// The index of a sorting layer name (known names first; a new name gets the next index).
    static int sortingLayerIndex(const std::string& name);

    // Registration with the render system. A subclass that overrides these must call them.
    void onEnable() override;   ///< joins the draw list
    void onDisable() override;  ///< leaves the draw list
    void onDestroy() override;  ///< leaves the draw list if still on it

    /// Binds the shared fields `sortingLayerName` and `sortingOrder` of a drawable type T.
    template <class T>
    static void addFields(Fields<T>& f) {
        f.custom("sortingLayerName", [](T& d, const Json& j, LoadContext& c) {
            FieldCodec<std::string>::read(j, d.sortingLayerName, c);
        });
        f.custom("sortingOrder",
                 [](T& d, const Json& j, LoadContext& c) { FieldCodec<int>::read(j, d.sortingOrder, c); });
    }

  protected:
    /// `screenSpace`: drawn after the world, in game-view pixels (UI canvases).
    explicit Drawable(bool screenSpace = false) : screenSpace_(screenSpace) {}

  private:
    friend class RenderSystem;
    bool screenSpace_;
    bool registered_ = false;
    unsigned long long registration_ = 0;
};

}  // namespace zv

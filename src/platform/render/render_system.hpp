#pragma once
// The render system: draws every registered drawable onto the attached renderer in phase 6 of the
// frame. With no renderer attached (the solver, tests of logic) rendering costs nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/draw_context.hpp"
#include "platform/render/viewport.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace zv {

class Drawable;
class DrawList;

class RenderSystem : public EngineSystem {
  public:
    /// The current engine's render system (created on first use).
    static RenderSystem& get();

    /// Draws onto `renderer` from now on; `view` is where the game view lies in its output. Sets
    /// Screen's size to the view's size. The caller keeps the renderer alive until `detachRenderer`.
    /// `pixels` is the surface of a software renderer, which upright copies then write to directly.
    void attachRenderer(SDL_Renderer* renderer, ViewRect view, SDL_Surface* pixels = nullptr);
    /// Stops drawing; textures uploaded to the old renderer are forgotten.
    void detachRenderer();
    /// Moves the game view inside the output (window resized); updates Screen's size.
    void setView(ViewRect view);
    bool hasRenderer() const { return renderer_ != nullptr; }
    /// While off, frames draw nothing (a headless run stepping to the moment it pictures); the
    /// renderer stays attached. On by default.
    void setDrawing(bool on) { drawing_ = on; }
    bool isDrawing() const { return drawing_; }
    ViewRect view() const { return view_; }

    /// Draws a frame now: clear to black, the camera's background over the view, world drawables,
    /// then screen-space ones. Does not present. Called by the engine in phase 6.
    void render() override;
    /// Once a new scene stands, lets go of the pictures only the scenes before it drew (a window keeps
    /// no picture of the main menu while a level plays). Without a renderer pictures hold no pixels
    /// and nothing is let go.
    void sceneLoaded() override;
    /// Writes what the renderer shows now (the whole output, bars included) as a PNG; replaced
    /// whole or left untouched. False with a message in `error` when there is no renderer or the
    /// file cannot be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;
    /// Triangles drawn in the last frame.
    int lastTriangleCount() const { return lastTriangles_; }
    /// Draws of the last frame copied from the frame before, not drawn again (headless pictures only).
    std::size_t lastCopiedDraws() const;

    // Used by Drawable.
    void addDrawable(Drawable& d);
    void removeDrawable(Drawable& d);
    /// The drawables in the order the next frame draws them.
    std::vector<Drawable*> drawOrder();

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* pixels_ = nullptr;
    std::shared_ptr<DrawList> frames_;  // the frames drawn straight into `pixels_`, one to the next
    ViewRect view_;
    std::vector<Drawable*> drawables_;
    unsigned long long nextRegistration_ = 0;
    int lastTriangles_ = 0;
    bool drawing_ = true;
};

}  // namespace zv

#pragma once
// The drawing interface drawables use. Positions are game-view pixels: origin at the bottom-left
// of the 16:9 view, y up, Screen::width() x Screen::height() in size. The context maps them onto
// the renderer's output (letterbox offset, high-DPI scale, y flip).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/viewport.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace zv {

class Camera;
class DrawList;

/// A corner of a triangle: game-view pixels, a tint (multiplies the texture) and a texture coordinate
/// (0..1 of the whole texture, v down).
struct Vertex {
    Vec2 position;
    Color color = Color::white();
    Vec2 uv;
};

/// A rectangle of game-view pixels: `x`, `y` is the bottom-left corner.
struct ViewRectF {
    float x = 0, y = 0, width = 0, height = 0;
};

class DrawContext {
  public:
    /// Draws onto `renderer` into the output rectangle `view` (the letterboxed game view). `pixels`, when
    /// given, is the surface a software `renderer` draws on: upright copies then write to it directly.
    /// Copies, fills and triangles drawn into `pixels` themselves are kept and drawn together, a band
    /// of rows at a time, by finish(). `frames`, when given, keeps them (the caller owns it): a frame
    /// drawn through the list of the frame before copies what the two share (see DrawList).
    DrawContext(SDL_Renderer* renderer, ViewRect view, SDL_Surface* pixels = nullptr,
                DrawList* frames = nullptr);
    /// Finishes the frame (see finish()).
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    /// Draws whatever is still kept for the pixels; the picture is complete once it returns. Drawing
    /// may go on afterwards.
    void finish();
    /// Says that what was drawn so far covers the current clip with opaque pixels (a frame's
    /// background): nothing drawn before this frame shows inside it.
    void markCovered();

    // Triangles
    /// Draws textured, coloured triangles; `indices` pick vertices three at a time (all vertices in
    /// order when empty). An empty texture draws the vertex colours alone. Blending: straight alpha.
    void drawTriangles(const Texture& texture, std::span<const Vertex> vertices,
                       std::span<const int> indices = {});
    /// Draws one quad: corners in order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(const Texture& texture, const std::array<Vertex, 4>& corners);

    // Helpers
    /// Fills a rectangle with a colour.
    void fillRect(ViewRectF rect, Color color);
    /// Draws a sprite stretched over `rect`. With `sliced` and a sprite border, 9-slice: the corners
    /// keep their size (sprite pixels × `borderScale` game-view pixels), edges and middle stretch.
    void drawSprite(const Sprite& sprite, ViewRectF rect, Color color, bool sliced = false,
                    float borderScale = 1.0f);
    /// Draws a sprite placed by `toView` (sprite-local world units → game-view pixels), pivot at the
    /// local origin, optionally mirrored.
    void drawSprite(const Sprite& sprite, const Affine2& toView, Color color, bool flipX = false,
                    bool flipY = false);
    /// Restricts drawing to `rect` (game-view pixels) until `popClip`; nested clips intersect.
    void pushClip(ViewRectF rect);
    /// Undoes the last `pushClip`.
    void popClip();

    // Camera
    /// The map from world units to game-view pixels of `camera` (the identity when null).
    static Affine2 worldToView(const Camera* camera);
    /// The world-to-view map of the camera this frame draws with.
    const Affine2& worldToView() const { return worldToView_; }
    void setWorldToView(const Affine2& m) { worldToView_ = m; }
    /// Game-view pixels per output pixel are `1 / outputScale()` (2 on a high-DPI output at 1:1 view).
    float outputScale() const { return scale_; }
    ViewRect view() const { return view_; }

    /// Triangles submitted since construction (for benchmarks and tests).
    int trianglesDrawn() const { return triangles_; }

    // Cover probe (pictures copied straight into the pixels only)
    /// Until endCoverProbe() nothing is drawn; the quads given meanwhile are only looked at.
    /// False (and no probe) when this context does not copy into the pixels itself.
    bool beginCoverProbe();
    /// Whether one of the quads since beginCoverProbe() would have overwritten every pixel of the
    /// clip with opaque texels, so that whatever was drawn before it cannot show.
    bool endCoverProbe();

  private:
    SDL_Renderer* renderer_;
    ViewRect view_;
    float scale_ = 1;
    Affine2 worldToView_;
    std::vector<ViewRect> clips_;
    int triangles_ = 0;
    ViewRect output_;  // the renderer's whole output
    // The innermost clip, or the whole output when none is pushed.
    ViewRect currentClip() const { return clips_.empty() ? output_ : clips_.back(); }
    bool direct_ = false;
    bool probing_ = false;
    bool covered_ = false;
    std::uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
    std::unique_ptr<DrawList> ownList_;
    DrawList* kept_ = nullptr;  // the draws into the pixels not yet made (direct drawing only)
    bool frameStart_ = true;    // nothing kept has been drawn yet
};

}  // namespace zv

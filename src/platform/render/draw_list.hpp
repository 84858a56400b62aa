#pragma once
// Internal to the render module: a frame's copies, fills and triangles written straight into a
// software renderer's pixels, kept until the frame is done and then drawn band by band. A 1920x1080
// picture is 8 MB, far more than a core's cache: drawn layer after layer, every layer (the sky, the
// dimmer behind a panel) reads and writes it all from memory again. Drawn a band of rows at a time
// through every layer, the band stays in the cache until it is finished.
//
// The picture is the same: every pixel's colour depends only on the draws that reach it, in their
// order, and on what they are given, never on the clip that cuts a draw into bands.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/pixel_blit.hpp"

namespace zv {

class DrawList {
  public:
    /// Rows drawn together: a band of a 1920-pixel-wide picture is then 480 KB.
    static constexpr int kBandRows = 64;

    /// Keeps a copy of `src` of `texture` onto `dst` (see blitTexture); the texture is held until drawn.
    void addCopy(std::shared_ptr<const Texture::Data> texture, ViewRect src, ViewRect dst, ViewRect clip,
                 Tint8 tint, bool flipX, bool flipY);
    /// Keeps a fill of `dst` (see fillPixels).
    void addFill(ViewRect dst, ViewRect clip, Tint8 color);
    /// Keeps triangles (see blitTriangles; canBlitTriangles must hold for them); vertices and indices
    /// are copied.
    void addTriangles(std::shared_ptr<const Texture::Data> texture, std::span<const PixelVertex> vertices,
                      std::span<const int> indices, ViewRect clip);

    bool empty() const { return draws_.empty(); }
    /// Draws everything kept onto `out`, `bandRows` rows at a time, and forgets it.
    void play(const PixelTarget& out, int bandRows = kBandRows);
    /// Forgets everything kept without drawing it.
    void clear();

  private:
    enum class Kind : std::uint8_t { Copy, Fill, Triangles };
    struct Draw {
        Kind kind = Kind::Fill;
        bool flipX = false, flipY = false;
        Tint8 tint;
        std::shared_ptr<const Texture::Data> texture;
        ViewRect src, dst, clip;
        int top = 0, bottom = 0;  // the output rows it may reach, [top, bottom)
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    // Keeps `d` unless nothing of `reach` (the output pixels it may touch) lies inside its clip.
    void add(Draw d, ViewRect reach);

    std::vector<Draw> draws_;
    std::vector<PixelVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace zv

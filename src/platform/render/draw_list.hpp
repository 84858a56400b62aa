#pragma once
// Internal to the render module: a frame's copies, fills and triangles written straight into a
// software renderer's pixels, kept until the frame is done and then drawn band by band. A 1920x1080
// picture is 8 MB, far more than a core's cache: drawn layer after layer, every layer (the sky, the
// dimmer behind a panel) reads and writes it all from memory again. Drawn a band of rows at a time
// through every layer, the band stays in the cache until it is finished.
//
// The picture is the same: every pixel's colour depends only on the draws that reach it, in their
// order, and on what they are given, never on the clip that cuts a draw into bands.
//
// A frame often begins with the very draws of the frame before (the level stands still behind a
// result panel: the sky, its layers, the ground; only the panel's tweens move). Kept from frame to
// frame, the list remembers the picture those first draws made and copies it instead of drawing them
// again. Draws are the same when everything they are given is: the texture and its pixels (by stamp),
// the rectangles, the tint, every vertex. Something that moves ends the shared draws where it is drawn.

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

    /// Says that the draws kept so far cover `region` (output pixels) with opaque pixels: what the
    /// picture held there before cannot show. Only then can a frame's first draws be copied (see
    /// playFrame).
    void markCovered(ViewRect region);

    bool empty() const { return now_.draws.empty(); }
    /// Draws everything kept onto `out`, `bandRows` rows at a time, and forgets it.
    void play(const PixelTarget& out, int bandRows = kBandRows);
    /// As play(), for a whole frame drawn by the same list as the frame before onto the same `out`:
    /// where the frame begins with that frame's draws, up to and past the covering ones, the picture
    /// they made inside the covered region is copied. Remembers the draws and that picture for the
    /// next frame.
    void playFrame(const PixelTarget& out, int bandRows = kBandRows);
    /// Forgets everything kept, and the frame before, without drawing it.
    void clear();

    /// How many of the last frame's draws were copied rather than drawn (for benchmarks and tests).
    std::size_t lastCopiedDraws() const { return copied_; }

  private:
    enum class Kind : std::uint8_t { Copy, Fill, Triangles };
    struct Draw {
        Kind kind = Kind::Fill;
        bool flipX = false, flipY = false;
        Tint8 tint;
        std::shared_ptr<const Texture::Data> texture;
        std::uint64_t stamp = 0;  // of the texture's pixels when kept
        ViewRect src, dst, clip;
        int top = 0, bottom = 0;  // the output rows it may reach, [top, bottom)
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    // A frame's draws, with their vertices and indices.
    struct Frame {
        std::vector<Draw> draws;
        std::vector<PixelVertex> vertices;
        std::vector<int> indices;
        std::size_t covered = 0;  // the first draws that cover `region`; 0 when none do
        ViewRect region;
        void clear();
    };
    // Keeps `d` unless nothing of `reach` (the output pixels it may touch) lies inside its clip.
    void add(Draw d, ViewRect reach);
    // Whether draw `i` of this frame and of the frame before are given the same.
    bool sameAsBefore(std::size_t i) const;
    // Draws draws [from, to) where they meet the rows [top, bottom).
    void drawBand(const PixelTarget& out, std::size_t from, std::size_t to, int top, int bottom) const;

    Frame now_, before_;
    // The picture of the first `stillDraws_` draws of the frame before inside its region, rows top to
    // bottom; none when 0. `stillOf_` is the picture the frame before was drawn on.
    std::vector<std::uint8_t> still_;
    std::size_t stillDraws_ = 0;
    std::size_t lastShared_ = 0;  // draws the frame before shared with the one before it
    PixelTarget stillOf_;
    std::size_t copied_ = 0;
};

}  // namespace zv

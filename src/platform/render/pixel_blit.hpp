#pragma once
// Internal to the render module: upright copies of a texture and fills straight into the RGBA8 pixels of a
// software renderer's surface. SDL's software renderer scales and tints through a generic per-pixel
// path; copying here costs a fraction of that and gives the same picture (nearest sampling at pixel
// centres, straight-alpha blending).

#include <cstdint>
#include <memory>
#include <span>

#include "platform/render/texture.hpp"
#include "platform/render/viewport.hpp"

namespace zv {

/// The pixels a copy lands in: RGBA8 bytes, rows top to bottom, `pitch` bytes apart.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

/// A tint as bytes: the copy multiplies each texel by it (alpha included).
struct Tint8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;  // the default leaves texels as they are
    bool operator==(const Tint8&) const = default;
};

/// A kept copy of `texture` with every texel multiplied by `tint`, for a picture drawn again and again
/// in one colour (the darkened far layers of a level): copying it untinted gives the same pixels as a
/// tinted copy of `texture`, with plain copies where its rows are opaque. Null until the colour has
/// been asked for a few times, and for small pictures, no tint or a clear one.
std::shared_ptr<const Texture::Data> tintedCopy(const Texture::Data& texture, Tint8 tint);

/// Copies the texel rectangle `src` of `texture` stretched over the output rectangle `dst`, only where
/// `dst` meets `clip` and the target. Clear texels are skipped, opaque ones overwrite, the others blend.
/// Each pixel's colour depends on `src`, `dst` and what was there, never on `clip`: a copy cut into
/// parts by clips draws the pixels of the whole.
void blitTexture(const PixelTarget& out, const Texture::Data& texture, ViewRect src, ViewRect dst,
                 ViewRect clip, Tint8 tint, bool flipX, bool flipY);

/// True when blitTexture(out, texture, src, dst, clip) with no tint would overwrite every pixel
/// where `clip` meets the target with an opaque texel (nothing drawn there before it shows).
bool blitCoversClip(const PixelTarget& out, const Texture::Data& texture, ViewRect src, ViewRect dst,
                    ViewRect clip);

/// A corner of a triangle in output pixels (y down, pixel centres at .5), its tint and its texture
/// coordinate (0..1 of the whole texture, v down).
struct PixelVertex {
    float x = 0, y = 0;
    Tint8 color;
    float u = 0, v = 0;
};

/// Draws the triangles `indices` picks from `vertices` (three at a time), textured by `texture` (the
/// vertex colours alone when null), where they meet `clip` and the target: pixels whose centre lies
/// inside (edges shared by two triangles drawn once), nearest texel, tint interpolated across the
/// triangle, straight-alpha blending as blitTexture's. Draws nothing and returns false when it cannot
/// draw them as the renderer would (a texture coordinate outside 0..1, which repeats there; a corner
/// too far out). As for copies, the clip only picks pixels.
bool blitTriangles(const PixelTarget& out, const Texture::Data* texture,
                   std::span<const PixelVertex> vertices, std::span<const int> indices, ViewRect clip);

/// Whether blitTriangles draws these triangles itself (the same checks, no drawing).
bool canBlitTriangles(const Texture::Data* texture, std::span<const PixelVertex> vertices);

/// Fills `dst` (where it meets `clip` and the target) with `color`: opaque overwrites, the rest
/// blends as a copy of an opaque texel tinted by `color` would.
void fillPixels(const PixelTarget& out, ViewRect dst, ViewRect clip, Tint8 color);

}  // namespace zv

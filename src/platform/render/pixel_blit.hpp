#pragma once
// Internal to the render module: upright copies of a texture and fills straight into the RGBA8 pixels of a
// software renderer's surface. SDL's software renderer scales and tints through a generic per-pixel
// path; copying here costs a fraction of that and gives the same picture (nearest sampling at pixel
// centres, straight-alpha blending).

#include <cstdint>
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

/// Copies the texel rectangle `src` of `texture` stretched over the output rectangle `dst`, only where
/// `dst` meets `clip` and the target. Clear texels are skipped, opaque ones overwrite, the others blend.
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
/// too far out).
bool blitTriangles(const PixelTarget& out, const Texture::Data* texture,
                   std::span<const PixelVertex> vertices, std::span<const int> indices, ViewRect clip);

/// Fills `dst` (where it meets `clip` and the target) with `color`: opaque overwrites, the rest
/// blends as a copy of an opaque texel tinted by `color` would.
void fillPixels(const PixelTarget& out, ViewRect dst, ViewRect clip, Tint8 color);

}  // namespace zv

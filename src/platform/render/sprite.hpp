#pragma once
// Sprites: a rectangle of a texture with a size in world units, a pivot, an optional outline and an
// optional 9-slice border. Loaded by art name with the metadata in `<assets>/art/NAME.json`.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/registry.hpp"
#include "platform/render/texture.hpp"

namespace zv {

/// A rectangle of a texture in pixels (x, y from the top-left corner).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// A picture to draw, shared by handle (copies are cheap and compare equal). An empty Sprite draws nothing.
class Sprite {
  public:
    Sprite() = default;

    /// The sprite of art NAME: `art/NAME.png` with `art/NAME.json` (pixelsPerUnit, default 200; pivot
    /// in 0..1 from the bottom-left, default centre; outline; border). Cached; empty when the picture is
    /// missing.
    static Sprite load(const std::string& name);
    /// A sprite from a texture: `rect` (the whole texture when empty), pivot in 0..1 from the bottom-left.
    static Sprite create(Texture texture, PixelRect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                         float pixelsPerUnit = 200.0f);
    /// Drops the cache of sprites loaded by name.
    static void clearCache();
    /// Drops the cached sprites that nothing else holds (their pictures may then go too).
    static void releaseUnused();

    bool valid() const { return data_ != nullptr; }
    const std::string& name() const;  ///< art name ("" for created sprites)
    const Texture& texture() const;
    PixelRect rect() const;  ///< the part of the texture shown
    float pixelsPerUnit() const;
    Vec2 pivot() const;  ///< 0..1 of the rect, (0, 0) at the bottom-left
    Vec2 size() const;   ///< world units: rect size / pixelsPerUnit
    /// Outline polygon in world units relative to the pivot (counter-clockwise); empty when none.
    const std::vector<Vec2>& outline() const;
    /// 9-slice border in pixels: left, top, right, bottom; all 0 when none.
    std::array<float, 4> border() const;
    bool hasBorder() const;
    /// Local-space corners of the sprite at scale 1: bottom-left and top-right, world units.
    Vec2 boundsMin() const;
    Vec2 boundsMax() const;

    bool operator==(const Sprite& o) const { return data_ == o.data_; }

    struct Data;  ///< internal: the picture and its metadata

  private:
    std::shared_ptr<const Data> data_;
};

/// A sprite field in a scene file: the art name, or null for none. A name with no picture is an error.
template <>
struct FieldCodec<Sprite> {
    static void read(const Json& j, Sprite& v, LoadContext& c);
};
/// A texture field in a scene file: the art name, or null for none.
template <>
struct FieldCodec<Texture> {
    static void read(const Json& j, Texture& v, LoadContext& c);
};

}  // namespace zv

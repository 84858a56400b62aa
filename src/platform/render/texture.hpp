#pragma once
// Pictures on the CPU, uploaded lazily to the renderer that draws them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

struct TextBitmap;

/// An RGBA8 picture (rows top to bottom, bytes R, G, B, A, straight alpha) shared by handle. The
/// pixels stay on the CPU; the render system uploads them to its renderer on first draw. A picture
/// loaded by name is decoded from its file only when first drawn or read. An empty Texture (no data)
/// draws as plain colour.
class Texture {
  public:
    Texture() = default;

    /// Loads `<assets>/art/NAME.png` (cached by name): reads its size now, its pixels when first wanted
    /// (a file that then fails to decode is drawn clear). An empty Texture when the file is missing.
    static Texture load(const std::string& name);
    /// Makes a texture of `width` x `height` pixels from RGBA8 bytes (width * height * 4 of them).
    static Texture fromPixels(int width, int height, std::vector<std::uint8_t> pixels);
    /// Makes a texture from a text bitmap (white glyphs, coverage in alpha).
    static Texture fromBitmap(const TextBitmap& bitmap);
    /// Drops every cached texture loaded by name (the pictures stay alive while handles hold them).
    static void clearCache();
    /// Drops the cached textures that nothing else holds, with their pixels and the renderer's copy.
    static void releaseUnused();
    /// A window's renderer keeps its own copy of every picture it draws. With this on, a texture
    /// loaded by name lets go of its pixels once uploaded and decodes its file again whenever they
    /// are wanted (pixels(), another renderer). Off by default: headless pictures copy from them.
    static void dropPixelsOnUpload(bool drop);

    bool valid() const { return data_ != nullptr; }   ///< true when it holds a picture
    int width() const;                                ///< in pixels, 0 when empty
    int height() const;                               ///< in pixels, 0 when empty
    const std::string& name() const;                  ///< art name, "" for generated textures
    const std::vector<std::uint8_t>& pixels() const;  ///< the RGBA8 bytes (decoded again if dropped)
    /// Replaces the pixels (same size); the renderer's copy is refreshed on the next draw.
    void updatePixels(std::vector<std::uint8_t> pixels);

    bool operator==(const Texture& o) const { return data_ == o.data_; }

    struct Data;  ///< internal: pixels and the renderer's copy
    const std::shared_ptr<Data>& data() const { return data_; }

  private:
    std::shared_ptr<Data> data_;
};

}  // namespace zv

#include "platform/render/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/texture_data.hpp"

namespace zv {

void DrawList::add(Draw d, ViewRect reach) {
    d.top = std::max(reach.y, d.clip.y);
    d.bottom = std::min(reach.y + reach.height, d.clip.y + d.clip.height);
    const int left = std::max(reach.x, d.clip.x),
              right = std::min(reach.x + reach.width, d.clip.x + d.clip.width);
    if (d.bottom <= d.top || right <= left) return;  // nothing of it shows
    draws_.push_back(std::move(d));
}

void DrawList::addCopy(std::shared_ptr<const Texture::Data> texture, ViewRect src, ViewRect dst,
                       ViewRect clip, Tint8 tint, bool flipX, bool flipY) {
    if (!texture) return;
    Draw d;
    d.kind = Kind::Copy;
    d.texture = std::move(texture);
    d.src = src;
    d.dst = dst;
    d.clip = clip;
    d.tint = tint;
    d.flipX = flipX;
    d.flipY = flipY;
    add(std::move(d), dst);
}

void DrawList::addFill(ViewRect dst, ViewRect clip, Tint8 color) {
    Draw d;
    d.kind = Kind::Fill;
    d.dst = dst;
    d.clip = clip;
    d.tint = color;
    add(std::move(d), dst);
}

void DrawList::addTriangles(std::shared_ptr<const Texture::Data> texture,
                            std::span<const PixelVertex> vertices, std::span<const int> indices,
                            ViewRect clip) {
    if (vertices.empty()) return;
    // The rows the corners fall on, cut towards zero as the triangles place them.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    float first = low, last = high;
    for (const PixelVertex& v : vertices) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
        first = std::min(first, v.x);
        last = std::max(last, v.x);
    }
    Draw d;
    d.kind = Kind::Triangles;
    d.texture = std::move(texture);
    d.clip = clip;
    d.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    d.vertexCount = static_cast<std::uint32_t>(vertices.size());
    d.firstIndex = static_cast<std::uint32_t>(indices_.size());
    d.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    // Corners are within 2^20 pixels (canBlitTriangles), so their pixels fit an int.
    const int top = static_cast<int>(low), left = static_cast<int>(first);
    add(std::move(d), {left, top, static_cast<int>(last) + 1 - left, static_cast<int>(high) + 1 - top});
}

void DrawList::play(const PixelTarget& out, int bandRows) {
    bandRows = std::max(1, bandRows);
    for (int top = 0; top < out.height; top += bandRows) {
        const int bottom = std::min(out.height, top + bandRows);
        for (const Draw& d : draws_) {
            if (d.bottom <= top || d.top >= bottom) continue;
            // The draw's own clip, cut to the band's rows.
            ViewRect clip = d.clip;
            const int y0 = std::max(clip.y, top), y1 = std::min(clip.y + clip.height, bottom);
            clip.y = y0;
            clip.height = y1 - y0;
            switch (d.kind) {
                case Kind::Copy:
                    blitTexture(out, *d.texture, d.src, d.dst, clip, d.tint, d.flipX, d.flipY);
                    break;
                case Kind::Fill:
                    fillPixels(out, d.dst, clip, d.tint);
                    break;
                case Kind::Triangles:
                    blitTriangles(
                        out, d.texture.get(),
                        std::span<const PixelVertex>(vertices_).subspan(d.firstVertex, d.vertexCount),
                        std::span<const int>(indices_).subspan(d.firstIndex, d.indexCount), clip);
                    break;
            }
        }
    }
    clear();
}

void DrawList::clear() {
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace zv

#include "platform/render/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/render/texture_data.hpp"

namespace zv {

void DrawList::add(Draw d, ViewRect reach) {
    d.top = std::max(reach.y, d.clip.y);
    d.bottom = std::min(reach.y + reach.height, d.clip.y + d.clip.height);
    const int left = std::max(reach.x, d.clip.x),
              right = std::min(reach.x + reach.width, d.clip.x + d.clip.width);
    if (d.bottom <= d.top || right <= left) return;  // nothing of it shows
    now_.draws.push_back(std::move(d));
}

void DrawList::addCopy(std::shared_ptr<const Texture::Data> texture, ViewRect src, ViewRect dst,
                       ViewRect clip, Tint8 tint, bool flipX, bool flipY) {
    if (!texture) return;
    Draw d;
    d.kind = Kind::Copy;
    d.stamp = texture->stamp;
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
    d.stamp = texture ? texture->stamp : 0;
    d.texture = std::move(texture);
    d.clip = clip;
    d.firstVertex = static_cast<std::uint32_t>(now_.vertices.size());
    d.vertexCount = static_cast<std::uint32_t>(vertices.size());
    d.firstIndex = static_cast<std::uint32_t>(now_.indices.size());
    d.indexCount = static_cast<std::uint32_t>(indices.size());
    now_.vertices.insert(now_.vertices.end(), vertices.begin(), vertices.end());
    now_.indices.insert(now_.indices.end(), indices.begin(), indices.end());
    // Corners are within 2^20 pixels (canBlitTriangles), so their pixels fit an int.
    const int top = static_cast<int>(low), left = static_cast<int>(first);
    add(std::move(d), {left, top, static_cast<int>(last) + 1 - left, static_cast<int>(high) + 1 - top});
}

void DrawList::markCovered(ViewRect region) {
    now_.covered = now_.draws.size();
    now_.region = region;
}

void DrawList::drawBand(const PixelTarget& out, std::size_t from, std::size_t to, int top, int bottom) const {
    for (std::size_t i = from; i < to; ++i) {
        const Draw& d = now_.draws[i];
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
                    std::span<const PixelVertex>(now_.vertices).subspan(d.firstVertex, d.vertexCount),
                    std::span<const int>(now_.indices).subspan(d.firstIndex, d.indexCount), clip);
                break;
        }
    }
}

void DrawList::play(const PixelTarget& out, int bandRows) {
    bandRows = std::max(1, bandRows);
    for (int top = 0; top < out.height; top += bandRows)
        drawBand(out, 0, now_.draws.size(), top, std::min(out.height, top + bandRows));
    now_.clear();
}

bool DrawList::sameAsBefore(std::size_t i) const {
    const Draw &a = now_.draws[i], &b = before_.draws[i];
    if (a.kind != b.kind || a.flipX != b.flipX || a.flipY != b.flipY || a.tint != b.tint ||
        a.texture != b.texture || a.stamp != b.stamp || a.src != b.src || a.dst != b.dst ||
        a.clip != b.clip || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    auto same = [](const auto& x, std::uint32_t xFrom, const auto& y, std::uint32_t yFrom, std::uint32_t n) {
        return std::memcmp(x.data() + xFrom, y.data() + yFrom, n * sizeof x[0]) == 0;
    };
    return same(now_.vertices, a.firstVertex, before_.vertices, b.firstVertex, a.vertexCount) &&
           same(now_.indices, a.firstIndex, before_.indices, b.firstIndex, a.indexCount);
}

void DrawList::playFrame(const PixelTarget& out, int bandRows) {
    bandRows = std::max(1, bandRows);
    // The draws this frame shares with the one before.
    std::size_t shared = 0;
    const bool sameTarget = out.pixels == stillOf_.pixels && out.width == stillOf_.width &&
                            out.height == stillOf_.height && out.pitch == stillOf_.pitch;
    if (sameTarget && now_.covered > 0 && now_.covered == before_.covered && now_.region == before_.region)
        while (shared < std::min(now_.draws.size(), before_.draws.size()) && sameAsBefore(shared)) ++shared;
    // The picture of the frame before can stand in for its first draws when they are shared and
    // cover the region; the picture of the shared draws is kept for the next frame.
    // Only draws inside the region: the copy holds nothing of what they drew beyond it.
    const ViewRect r = now_.region;
    auto inside = [&](const Draw& d) {
        return d.clip.x >= r.x && d.clip.y >= r.y && d.clip.x + d.clip.width <= r.x + r.width &&
               d.clip.y + d.clip.height <= r.y + r.height;
    };
    std::size_t within = 0;
    while (within < shared && inside(now_.draws[within])) ++within;
    shared = within;
    const bool fromStill = stillDraws_ > 0 && stillDraws_ <= shared;
    // Where the picture is kept for the next frame. Something that moves a little (a drifting layer)
    // ends the shared draws in another place each frame; kept as deep as this frame shares, the
    // picture would often be too deep for the next one. So a picture in use goes deeper only as far
    // as the last two frames both shared.
    std::size_t keep = fromStill ? std::max(stillDraws_, std::min(shared, lastShared_)) : shared;
    if (keep < now_.covered || now_.covered == 0) keep = 0;
    lastShared_ = shared;
    const bool keepNew = keep > 0 && !(fromStill && keep == stillDraws_);
    const int x0 = std::clamp(r.x, 0, out.width), x1 = std::clamp(r.x + r.width, 0, out.width);
    const int ry0 = std::clamp(r.y, 0, out.height), ry1 = std::clamp(r.y + r.height, 0, out.height);
    const size_t rowBytes = static_cast<size_t>(std::max(0, x1 - x0)) * 4;
    if (keepNew) still_.resize(rowBytes * static_cast<size_t>(std::max(0, ry1 - ry0)));
    // One band's rows of the region, between the picture and the kept one.
    auto rows = [&](int top, int bottom, bool save) {
        for (int y = std::max(top, ry0); y < std::min(bottom, ry1); ++y) {
            std::uint8_t* px = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                               static_cast<size_t>(x0) * 4;
            std::uint8_t* kept = still_.data() + static_cast<size_t>(y - ry0) * rowBytes;
            if (save)
                std::memcpy(kept, px, rowBytes);
            else
                std::memcpy(px, kept, rowBytes);
        }
    };
    for (int top = 0; top < out.height; top += bandRows) {
        const int bottom = std::min(out.height, top + bandRows);
        std::size_t next = 0;
        if (fromStill) {
            rows(top, bottom, false);
            next = stillDraws_;
        }
        if (keepNew) {
            drawBand(out, next, keep, top, bottom);
            rows(top, bottom, true);
            next = keep;
        }
        drawBand(out, next, now_.draws.size(), top, bottom);
    }
    copied_ = fromStill ? stillDraws_ : 0;
    stillDraws_ = keep;
    if (keep == 0) still_.clear();
    stillOf_ = out;
    std::swap(now_, before_);
    now_.clear();
}

void DrawList::Frame::clear() {
    draws.clear();
    vertices.clear();
    indices.clear();
    covered = 0;
    region = {};
}

void DrawList::clear() {
    now_.clear();
    before_.clear();
    still_ = {};
    stillDraws_ = 0;
    stillOf_ = {};
    lastShared_ = 0;
    copied_ = 0;
}

}  // namespace zv

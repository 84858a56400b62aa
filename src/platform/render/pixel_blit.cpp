#include "platform/render/pixel_blit.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/texture_data.hpp"

namespace zv {

namespace {

// x / 255 rounded down, as SDL's blitters compute it.
inline std::uint32_t div255(std::uint32_t x) {
    return x / 255;
}

// Source texel for each output step, sampled at pixel centres: the step is src/dst in 16.16 fixed point
// starting half a step in, the way SDL's own scaled copies sample.
struct Sampler {
    std::int64_t step = 0;
    int size = 0;
    bool flip = false;
    Sampler(int srcSize, int dstSize, bool flipped)
        : step((static_cast<std::int64_t>(srcSize) << 16) / dstSize), size(srcSize), flip(flipped) {}
    int at(int i) const {
        int s = static_cast<int>((step / 2 + step * i) >> 16);
        s = std::min(s, size - 1);
        return flip ? size - 1 - s : s;
    }
};

// Tinted copies of textures that are drawn again and again in one colour (the darkened far layers
// of a level): each texel of a copy holds what the tinted copy below computes for it, so drawing
// the copy untinted gives the same pixels, and its opaque rows are plain copies instead of a
// multiply per channel. A colour is copied for on its third use; a fading one never settles.
class TintedCopies {
  public:
    const Texture::Data* find(const Texture::Data& tex, Tint8 tint) {
        // A small picture (a glyph) costs little to tint as it is drawn: not worth a copy.
        if (static_cast<std::size_t>(tex.width) * static_cast<std::size_t>(tex.height) < kLeastPixels)
            return nullptr;
        const Key key{tex.stamp, static_cast<std::uint32_t>(tint.r) |
                                     static_cast<std::uint32_t>(tint.g) << 8 |
                                     static_cast<std::uint32_t>(tint.b) << 16 |
                                     static_cast<std::uint32_t>(tint.a) << 24};
        for (const Copy& c : copies_)
            if (c.key == key) return c.copy.get();
        auto it = std::find_if(uses_.begin(), uses_.end(), [&](const Uses& u) { return u.key == key; });
        if (it == uses_.end()) {
            if (uses_.size() >= kMostCounted) uses_.clear();
            uses_.push_back({key, 0});
            it = uses_.end() - 1;
        }
        if (++it->uses < 3) return nullptr;
        uses_.erase(it);
        if (copies_.size() >= kMostCopies)
            copies_.clear();  // start afresh rather than hold pictures no one draws
        copies_.push_back({key, tinted(tex, tint)});
        return copies_.back().copy.get();
    }

  private:
    struct Key {
        std::uint64_t stamp;
        std::uint32_t tint;
        bool operator==(const Key&) const = default;
    };
    struct Uses {
        Key key;
        int uses;
    };
    struct Copy {
        Key key;
        std::unique_ptr<Texture::Data> copy;
    };
    static constexpr std::size_t kLeastPixels = 128 * 128;
    static constexpr std::size_t kMostCounted = 32;
    static constexpr std::size_t kMostCopies = 8;

    static std::unique_ptr<Texture::Data> tinted(const Texture::Data& tex, Tint8 tint) {
        auto copy = std::make_unique<Texture::Data>();
        copy->width = tex.width;
        copy->height = tex.height;
        copy->pixels.resize(tex.pixels.size());
        const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
        for (size_t i = 0; i + 3 < tex.pixels.size(); i += 4) {
            const std::uint8_t* t = &tex.pixels[i];
            std::uint8_t* c = &copy->pixels[i];
            c[0] = static_cast<std::uint8_t>(white ? t[0] : div255(std::uint32_t{t[0]} * tint.r));
            c[1] = static_cast<std::uint8_t>(white ? t[1] : div255(std::uint32_t{t[1]} * tint.g));
            c[2] = static_cast<std::uint8_t>(white ? t[2] : div255(std::uint32_t{t[2]} * tint.b));
            c[3] = static_cast<std::uint8_t>(tint.a == 255 ? t[3] : div255(std::uint32_t{t[3]} * tint.a));
        }
        classifyRows(*copy);
        return copy;
    }

    std::vector<Uses> uses_;
    std::vector<Copy> copies_;
};

}  // namespace

void blitTexture(const PixelTarget& out, const Texture::Data& tex, ViewRect src, ViewRect dst, ViewRect clip,
                 Tint8 tint, bool flipX, bool flipY) {
    if (!out.pixels || tint.a == 0 || src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0)
        return;
    if (tex.pixels.size() < static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) * 4) return;
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) {
        static thread_local TintedCopies copies;
        if (const Texture::Data* copy = copies.find(tex, tint))
            return blitTexture(out, *copy, src, dst, clip, Tint8{}, flipX, flipY);
    }
    src.width = std::min(src.width, tex.width - src.x);
    src.height = std::min(src.height, tex.height - src.y);
    if (src.x < 0 || src.y < 0 || src.width <= 0 || src.height <= 0) return;
    const int x0 = std::max({dst.x, clip.x, 0}),
              x1 = std::min({dst.x + dst.width, clip.x + clip.width, out.width});
    const int y0 = std::max({dst.y, clip.y, 0}),
              y1 = std::min({dst.y + dst.height, clip.y + clip.height, out.height});
    if (x1 <= x0 || y1 <= y0) return;

    const Sampler sx(src.width, dst.width, flipX), sy(src.height, dst.height, flipY);
    static thread_local std::vector<int> columns;  // byte offset of each output column's texel in its row
    columns.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) columns[static_cast<size_t>(x - x0)] = (src.x + sx.at(x - dst.x)) * 4;
    const int n = x1 - x0;
    const int* cols = columns.data();
    const bool oneToOne = sx.step == (1 << 16) && !flipX;  // texels of a row lie side by side

    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const bool opaqueTint = tint.a == 255;
    const size_t texPitch = static_cast<size_t>(tex.width) * 4;
    int lastOpaqueRow = -1;  // the source row the output row `lastOpaque` holds, unblended
    const std::uint8_t* lastOpaque = nullptr;
    // The texels the copy samples in each row, first to last.
    const int firstTexel = std::min(cols[0], cols[n - 1]) / 4, lastTexel = std::max(cols[0], cols[n - 1]) / 4;
    for (int y = y0; y < y1; ++y) {
        const int row = src.y + sy.at(y - dst.y);
        int kind = static_cast<size_t>(row) < tex.rowKind.size() ? tex.rowKind[static_cast<size_t>(row)] : 1;
        if (kind == 0) continue;
        if (kind == 1 && static_cast<size_t>(row) < tex.opaqueRun.size()) {
            const auto [from, to] = tex.opaqueRun[static_cast<size_t>(row)];
            if (firstTexel >= from && lastTexel < to) kind = 2;  // every texel it takes is opaque
        }
        const std::uint8_t* s = tex.pixels.data() + static_cast<size_t>(row) * texPitch;
        std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                          static_cast<size_t>(x0) * 4;
        if (kind == 2 && opaqueTint && white) {
            // An enlarged picture samples a source row on several output rows: copy the first one.
            if (row == lastOpaqueRow)
                std::memcpy(d, lastOpaque, static_cast<size_t>(n) * 4);
            else if (oneToOne)
                std::memcpy(d, s + cols[0], static_cast<size_t>(n) * 4);
            else
                for (int i = 0; i < n; ++i) std::memcpy(d + i * 4, s + cols[i], 4);
            lastOpaqueRow = row;
            lastOpaque = d;
            continue;
        }
        lastOpaqueRow = -1;
        for (int i = 0; i < n; ++i, d += 4) {
            const std::uint8_t* t = s + cols[i];
            std::uint32_t a = opaqueTint ? t[3] : div255(std::uint32_t{t[3]} * tint.a);
            if (a == 0) continue;
            std::uint32_t r = t[0], g = t[1], b = t[2];
            if (!white) {
                r = div255(r * tint.r);
                g = div255(g * tint.g);
                b = div255(b * tint.b);
            }
            if (a == 255) {
                d[0] = static_cast<std::uint8_t>(r);
                d[1] = static_cast<std::uint8_t>(g);
                d[2] = static_cast<std::uint8_t>(b);
                d[3] = 255;
                continue;
            }
            const std::uint32_t keep = 255 - a;
            d[0] = static_cast<std::uint8_t>(div255(r * a) + div255(keep * d[0]));
            d[1] = static_cast<std::uint8_t>(div255(g * a) + div255(keep * d[1]));
            d[2] = static_cast<std::uint8_t>(div255(b * a) + div255(keep * d[2]));
            d[3] = static_cast<std::uint8_t>(a + div255(keep * d[3]));
        }
    }
}

bool blitCoversClip(const PixelTarget& out, const Texture::Data& tex, ViewRect src, ViewRect dst,
                    ViewRect clip) {
    // The same checks and clamps as blitTexture's, then: the copy reaches every pixel of the clip
    // and every texel row it may sample is opaque (those rows are copied, never blended).
    if (!out.pixels || src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return false;
    if (tex.pixels.size() < static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) * 4)
        return false;
    src.width = std::min(src.width, tex.width - src.x);
    src.height = std::min(src.height, tex.height - src.y);
    if (src.x < 0 || src.y < 0 || src.width <= 0 || src.height <= 0) return false;
    const int cx0 = std::max(clip.x, 0), cx1 = std::min(clip.x + clip.width, out.width);
    const int cy0 = std::max(clip.y, 0), cy1 = std::min(clip.y + clip.height, out.height);
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    if (dst.x > cx0 || dst.x + dst.width < cx1 || dst.y > cy0 || dst.y + dst.height < cy1) return false;
    if (static_cast<size_t>(src.y + src.height) > tex.rowKind.size()) return false;
    for (int row = src.y; row < src.y + src.height; ++row)
        if (tex.rowKind[static_cast<size_t>(row)] != 2) return false;
    return true;
}

namespace {
// Eight 16-bit lanes: two RGBA pixels widened, so that a blend is a few vector operations (SSE2 or
// NEON, whichever the compiler targets).
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
}  // namespace

void fillPixels(const PixelTarget& out, ViewRect dst, ViewRect clip, Tint8 color) {
    if (!out.pixels || color.a == 0) return;
    const int x0 = std::max({dst.x, clip.x, 0}),
              x1 = std::min({dst.x + dst.width, clip.x + clip.width, out.width});
    const int y0 = std::max({dst.y, clip.y, 0}),
              y1 = std::min({dst.y + dst.height, clip.y + clip.height, out.height});
    if (x1 <= x0 || y1 <= y0) return;
    const size_t n = static_cast<size_t>(x1 - x0);
    if (color.a == 255) {
        const std::uint8_t px[4] = {color.r, color.g, color.b, 255};
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                              static_cast<size_t>(x0) * 4;
            for (size_t i = 0; i < n; ++i) std::memcpy(d + i * 4, px, 4);
        }
        return;
    }
    // The same sums as a blended copy: div255(c * a) + div255(keep * d), channel by channel, with
    // x / 255 computed as (x + 1 + (x >> 8)) >> 8 (exact for every product of two bytes).
    const std::uint16_t a = color.a, keep = static_cast<std::uint16_t>(255 - a);
    const std::uint16_t r = static_cast<std::uint16_t>(div255(std::uint32_t{color.r} * a)),
                        g = static_cast<std::uint16_t>(div255(std::uint32_t{color.g} * a)),
                        b = static_cast<std::uint16_t>(div255(std::uint32_t{color.b} * a));
    const U16x8 add = {r, g, b, a, r, g, b, a};
    auto blend = [&](std::uint8_t* d) {
        U8x8 bytes;
        std::memcpy(&bytes, d, sizeof bytes);
        U16x8 m = __builtin_convertvector(bytes, U16x8) * keep;
        U16x8 q = ((m + (m >> 8) + 1) >> 8) + add;
        bytes = __builtin_convertvector(q, U8x8);
        std::memcpy(d, &bytes, sizeof bytes);
    };
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                          static_cast<size_t>(x0) * 4;
        size_t i = 0;
        for (; i + 2 <= n; i += 2) blend(d + i * 4);
        if (i < n) {  // an odd last pixel, through a copy of two
            std::uint8_t two[8] = {};
            std::memcpy(two, d + i * 4, 4);
            blend(two);
            std::memcpy(d + i * 4, two, 4);
        }
    }
}

}  // namespace zv

#include "platform/render/pixel_blit.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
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

// Sixteen 16-bit lanes: four RGBA pixels widened, so that a blend is a few vector operations (SSE2,
// AVX2 or NEON, whichever the compiler targets).
// They never cross a call that is not inlined, so GCC's note on how AVX changes the passing of
// such vectors is moot here.
#pragma GCC diagnostic ignored "-Wpsabi"
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// div255 lane by lane, as (x + 1 + (x >> 8)) >> 8: exact for every product of two bytes.
[[gnu::always_inline]] inline U16x16 div255(U16x16 x) {
    return (x + (x >> 8) + 1) >> 8;
}

// Blends four texels (RGBA8, 16 bytes), multiplied by `tint` when `tinted`, over the four pixels at
// `d`: lane by lane the sums of the scalar copy (a clear texel keeps the pixel, an opaque one
// replaces it).
[[gnu::always_inline]] inline void blendFour(std::uint8_t* d, U8x16 texels, U16x16 tint, bool tinted) {
    U16x16 s = __builtin_convertvector(texels, U16x16);
    if (tinted) s = div255(s * tint);
    const U16x16 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    // The alpha lane blends 255 by the alpha: the alpha itself.
    s |= U16x16{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    U8x16 bytes;
    std::memcpy(&bytes, d, sizeof bytes);
    const U16x16 under = __builtin_convertvector(bytes, U16x16);
    bytes = __builtin_convertvector(div255(s * a) + div255(under * (255 - a)), U8x16);
    std::memcpy(d, &bytes, sizeof bytes);
}

static_assert(std::endian::native == std::endian::little, "texels are read as little-endian words");

constexpr std::uint32_t kAlphaBits = 0xff000000u;  // a texel's alpha, read as a little-endian word

[[gnu::always_inline]] inline U16x16 tintLanesOf(Tint8 t) {
    return U16x16{t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a, t.r, t.g, t.b, t.a};
}

// Blends `n` texels of the row `s` (at byte offsets `cols`, side by side when `oneToOne`) over the
// `n` pixels at `d`, four at a time: all clear is skipped, all opaque and untinted
// copied, the rest blended. The tint comes as four bytes and is widened here: a 32-byte vector
// handed over from a function built for AVX2 (see ZV_WIDEST_VECTORS) to one that is not is refused
// by clang, inlined or not.
[[gnu::always_inline]] inline void blendRow(std::uint8_t* d, const std::uint8_t* s, const int* cols, int n,
                                            bool oneToOne, Tint8 tint, bool tinted) {
    const U16x16 tintLanes = tintLanesOf(tint);
    int i = 0;
    for (; i + 4 <= n; i += 4, d += 4 * 4) {
        std::uint32_t w[4];
        if (oneToOne)
            std::memcpy(w, s + cols[i], sizeof w);
        else
            for (int k = 0; k < 4; ++k) std::memcpy(&w[k], s + cols[i + k], 4);
        if (((w[0] | w[1] | w[2] | w[3]) & kAlphaBits) == 0) continue;
        if (!tinted && (w[0] & w[1] & w[2] & w[3] & kAlphaBits) == kAlphaBits) {
            std::memcpy(d, w, sizeof w);
            continue;
        }
        U8x16 texels;
        std::memcpy(&texels, w, sizeof texels);
        blendFour(d, texels, tintLanes, tinted);
    }
    if (i < n) {  // the last one to three pixels, through copies of four
        const size_t rest = static_cast<size_t>(n - i);
        std::uint8_t texels[16] = {}, under[16] = {};
        for (size_t k = 0; k < rest; ++k) std::memcpy(texels + 4 * k, s + cols[i + static_cast<int>(k)], 4);
        std::memcpy(under, d, rest * 4);
        U8x16 t;
        std::memcpy(&t, texels, sizeof t);
        blendFour(under, t, tintLanes, tinted);
        std::memcpy(d, under, rest * 4);
    }
}

// The widest vectors the processor has, chosen when the program starts (x86-64 only: elsewhere the
// compiler's own target serves).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define ZV_WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZV_WIDEST_VECTORS
#endif

// Copies the texels of the row `s` at byte offsets `cols` side by side into `d`, eight to a store
// (one texel to a store costs several times as much). AVX2's gather would take fewer instructions but
// more time: it is microcoded on AMD's processors.
inline void copyTexels(std::uint8_t* d, const std::uint8_t* s, const int* cols, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint32_t w[8];
        for (int k = 0; k < 8; ++k) std::memcpy(&w[k], s + cols[i + k], 4);
        std::memcpy(d + i * 4, w, sizeof w);
    }
    for (; i < n; ++i) std::memcpy(d + i * 4, s + cols[i], 4);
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
    std::shared_ptr<const Texture::Data> find(const Texture::Data& tex, Tint8 tint) {
        // A small picture (a glyph) costs little to tint as it is drawn: not worth a copy.
        if (static_cast<std::size_t>(tex.width) * static_cast<std::size_t>(tex.height) < kLeastPixels)
            return nullptr;
        const Key key{tex.stamp, static_cast<std::uint32_t>(tint.r) |
                                     static_cast<std::uint32_t>(tint.g) << 8 |
                                     static_cast<std::uint32_t>(tint.b) << 16 |
                                     static_cast<std::uint32_t>(tint.a) << 24};
        for (const Copy& c : copies_)
            if (c.key == key) return c.copy;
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
        return copies_.back().copy;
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
        std::shared_ptr<const Texture::Data> copy;  // shared: a recorded copy may still draw it
    };
    static constexpr std::size_t kLeastPixels = 128 * 128;
    static constexpr std::size_t kMostCounted = 32;
    static constexpr std::size_t kMostCopies = 8;

    static std::shared_ptr<const Texture::Data> tinted(const Texture::Data& tex, Tint8 tint) {
        auto copy = std::make_shared<Texture::Data>();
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

std::shared_ptr<const Texture::Data> tintedCopy(const Texture::Data& texture, Tint8 tint) {
    if (tint == Tint8{} || tint.a == 0 ||
        texture.pixels.size() < static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4)
        return nullptr;
    static thread_local TintedCopies copies;
    return copies.find(texture, tint);
}

ZV_WIDEST_VECTORS void blitTexture(const PixelTarget& out, const Texture::Data& tex, ViewRect src,
                                   ViewRect dst, ViewRect clip, Tint8 tint, bool flipX, bool flipY) {
    if (!out.pixels || tint.a == 0 || src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0)
        return;
    if (tex.pixels.size() < static_cast<size_t>(tex.width) * static_cast<size_t>(tex.height) * 4) return;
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

    const bool tinted = tint != Tint8{};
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
        if (kind == 2 && !tinted) {
            // An enlarged picture samples a source row on several output rows: copy the first one.
            if (row == lastOpaqueRow)
                std::memcpy(d, lastOpaque, static_cast<size_t>(n) * 4);
            else if (oneToOne)
                std::memcpy(d, s + cols[0], static_cast<size_t>(n) * 4);
            else
                copyTexels(d, s, cols, n);
            lastOpaqueRow = row;
            lastOpaque = d;
            continue;
        }
        lastOpaqueRow = -1;
        blendRow(d, s, cols, n, oneToOne, tint, tinted);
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

ZV_WIDEST_VECTORS void fillPixels(const PixelTarget& out, ViewRect dst, ViewRect clip, Tint8 color) {
    if (!out.pixels || color.a == 0) return;
    const int x0 = std::max({dst.x, clip.x, 0}),
              x1 = std::min({dst.x + dst.width, clip.x + clip.width, out.width});
    const int y0 = std::max({dst.y, clip.y, 0}),
              y1 = std::min({dst.y + dst.height, clip.y + clip.height, out.height});
    if (x1 <= x0 || y1 <= y0) return;
    const size_t n = static_cast<size_t>(x1 - x0);
    if (color.a == 255) {
        const std::uint8_t px[4] = {color.r, color.g, color.b, 255};
        std::uint8_t eight[32];  // eight pixels to a store: one pixel to a store costs several times as much
        for (size_t k = 0; k < sizeof eight; k += 4) std::memcpy(eight + k, px, 4);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                              static_cast<size_t>(x0) * 4;
            size_t i = 0;
            for (; i + 8 <= n; i += 8) std::memcpy(d + i * 4, eight, sizeof eight);
            for (; i < n; ++i) std::memcpy(d + i * 4, px, 4);
        }
        return;
    }
    // The same sums as a blended copy: div255(c * a) + div255(keep * d), channel by channel.
    const std::uint16_t a = color.a, keep = static_cast<std::uint16_t>(255 - a);
    const std::uint16_t r = static_cast<std::uint16_t>(div255(std::uint32_t{color.r} * a)),
                        g = static_cast<std::uint16_t>(div255(std::uint32_t{color.g} * a)),
                        b = static_cast<std::uint16_t>(div255(std::uint32_t{color.b} * a));
    // Eight pixels at a time: 32 lanes of 16 bits.
    using U8x32 = std::uint8_t __attribute__((vector_size(32)));
    using U16x32 = std::uint16_t __attribute__((vector_size(64)));
    U16x32 add;
    for (int k = 0; k < 32; k += 4) {
        add[k] = r;
        add[k + 1] = g;
        add[k + 2] = b;
        add[k + 3] = a;
    }
    auto blend = [&](std::uint8_t* d) {
        U8x32 bytes;
        std::memcpy(&bytes, d, sizeof bytes);
        const U16x32 m = __builtin_convertvector(bytes, U16x32) * keep;
        bytes = __builtin_convertvector(((m + (m >> 8) + 1) >> 8) + add, U8x32);
        std::memcpy(d, &bytes, sizeof bytes);
    };
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                          static_cast<size_t>(x0) * 4;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) blend(d + i * 4);
        if (i < n) {  // the last one to seven pixels, through a copy of eight
            std::uint8_t eight[32] = {};
            std::memcpy(eight, d + i * 4, (n - i) * 4);
            blend(eight);
            std::memcpy(d + i * 4, eight, (n - i) * 4);
        }
    }
}

namespace {

// floor(a / b) and ceil(a / b) for b > 0.
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return -floorDiv(-a, b);
}

constexpr float kFarthest = 1 << 20;     // pixels from the origin a corner may lie
constexpr float kUvSlack = 1.0f / 4096;  // texture coordinates this far outside 0..1 still clamp

// Coordinates are doubled, so that pixel centres (x + 0.5) are whole numbers too.
// Which pixels of a row an edge lets through: with corners in counter-clockwise order on the
// y-down grid, E(p) = (q - p0) x (p - p0) is positive inside. Pixels exactly on an edge belong to the
// triangle on its top or left side only, so that neighbours sharing an edge draw each pixel once.
struct Edge {
    std::int64_t a = 0, b = 0, c = 0;  // E = a * X + b * Y + c at doubled coordinates X, Y
    std::int64_t bias = 0;             // inside when E >= bias

    Edge(std::int64_t px, std::int64_t py, std::int64_t qx, std::int64_t qy)
        : a(py - qy), b(qx - px), c(-(a * px + b * py)) {
        const bool topLeft = (qy == py && qx > px) || qy < py;
        bias = topLeft ? 0 : 1;
    }
    // E at the centre of pixel column 0 of row `y`; each column further adds 2a.
    std::int64_t rowStart(std::int64_t y) const { return a + b * (2 * y + 1) + c; }
    // Narrows [x0, x1] (pixel columns) to the pixels of row `y` inside this edge.
    void clipSpan(std::int64_t y, std::int64_t& x0, std::int64_t& x1) const {
        const std::int64_t k = 2 * a, e0 = rowStart(y);
        if (k > 0)
            x0 = std::max(x0, ceilDiv(bias - e0, k));
        else if (k < 0)
            x1 = std::min(x1, floorDiv(e0 - bias, -k));
        else if (e0 < bias)
            x1 = x0 - 1;
    }
};

// A value across the triangle, exactly: value = n / area at each pixel centre, where n is the sum of
// the corners' values weighted by the edge functions. Walking a row keeps floor(n / area) and the
// remainder, so no pixel's value drifts and a texel edge falls where the sum puts it.
struct Walk {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
    void start(std::int64_t n, std::int64_t dn, std::int64_t whole) {
        area = whole;
        q = floorDiv(n, area);
        r = n - q * area;
        dq = floorDiv(dn, area);
        dr = dn - dq * area;
    }
    void step() {
        q += dq;
        r += dr;
        if (r >= area) {
            r -= area;
            ++q;
        }
    }
};

// Writes texel `t` multiplied by `tint` over the pixel `d`: the sums of blitTexture's copies.
inline void putTexel(std::uint8_t* d, const std::uint8_t* t, Tint8 tint) {
    const std::uint32_t a = tint.a == 255 ? t[3] : div255(std::uint32_t{t[3]} * tint.a);
    if (a == 0) return;
    std::uint32_t r = t[0], g = t[1], b = t[2];
    if (tint.r != 255 || tint.g != 255 || tint.b != 255) {
        r = div255(r * tint.r);
        g = div255(g * tint.g);
        b = div255(b * tint.b);
    }
    if (a == 255) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
        return;
    }
    const std::uint32_t keep = 255 - a;
    d[0] = static_cast<std::uint8_t>(div255(r * a) + div255(keep * d[0]));
    d[1] = static_cast<std::uint8_t>(div255(g * a) + div255(keep * d[1]));
    d[2] = static_cast<std::uint8_t>(div255(b * a) + div255(keep * d[2]));
    d[3] = static_cast<std::uint8_t>(a + div255(keep * d[3]));
}

[[gnu::always_inline]] inline void blitTriangle(const PixelTarget& out, const Texture::Data* tex,
                                                const PixelVertex* const (&corner)[3], ViewRect clip) {
    // Corners fall on whole pixels, cut towards zero, and texture coordinates on whole texels, with
    // 0..1 spanning the first to the last texel's corner: SDL's software triangles place them so,
    // and pictures drawn as triangles must come out as they always did.
    const int tw = tex ? tex->width : 1, th = tex ? tex->height : 1;
    std::int64_t X[3], Y[3], U[3], V[3], C[3][4];
    for (int i = 0; i < 3; ++i) {
        X[i] = 2 * static_cast<std::int64_t>(corner[i]->x);
        Y[i] = 2 * static_cast<std::int64_t>(corner[i]->y);
        U[i] = static_cast<std::int64_t>(std::clamp(corner[i]->u, 0.0f, 1.0f) * static_cast<float>(tw - 1));
        V[i] = static_cast<std::int64_t>(std::clamp(corner[i]->v, 0.0f, 1.0f) * static_cast<float>(th - 1));
        const Tint8 c = corner[i]->color;
        C[i][0] = c.r;
        C[i][1] = c.g;
        C[i][2] = c.b;
        C[i][3] = c.a;
    }
    std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    int order[3] = {0, 1, 2};
    if (area < 0) {
        std::swap(order[1], order[2]);
        area = -area;
    }
    const Edge edges[3] = {Edge(X[order[0]], Y[order[0]], X[order[1]], Y[order[1]]),
                           Edge(X[order[1]], Y[order[1]], X[order[2]], Y[order[2]]),
                           Edge(X[order[2]], Y[order[2]], X[order[0]], Y[order[0]])};
    const int opposite[3] = {order[2], order[0], order[1]};  // the corner each edge weighs

    const std::int64_t cx0 = std::max(clip.x, 0), cx1 = std::min(clip.x + clip.width, out.width) - 1;
    const std::int64_t cy0 = std::max(clip.y, 0), cy1 = std::min(clip.y + clip.height, out.height) - 1;
    const std::int64_t rowFirst = std::max(cy0, floorDiv(std::min({Y[0], Y[1], Y[2]}), 2));
    const std::int64_t rowLast = std::min(cy1, floorDiv(std::max({Y[0], Y[1], Y[2]}), 2));
    const std::int64_t colFirst = std::max(cx0, floorDiv(std::min({X[0], X[1], X[2]}), 2));
    const std::int64_t colLast = std::min(cx1, floorDiv(std::max({X[0], X[1], X[2]}), 2));
    if (rowLast < rowFirst || colLast < colFirst) return;

    const Tint8 c0 = corner[0]->color, c1 = corner[1]->color, c2 = corner[2]->color;
    const bool oneTint = c0 == c1 && c0 == c2;
    static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
    const size_t texPitch = static_cast<size_t>(tw) * 4;
    // The weighted sum of a per-corner value at the first pixel of the row's span, and its step.
    auto sumAt = [&](const std::int64_t(&value)[3], std::int64_t y, std::int64_t x, std::int64_t& step) {
        std::int64_t n = 0;
        step = 0;
        for (int k = 0; k < 3; ++k) {
            n += value[opposite[k]] * (edges[k].rowStart(y) + 2 * edges[k].a * x);
            step += value[opposite[k]] * 2 * edges[k].a;
        }
        return n;
    };

    // A picture mapped upright (an upright quad, however its triangles cut it: a texel column per
    // pixel column, a texel row per pixel row) in one tint: each row's texels are found once, the
    // row is skipped where its texels are clear, and blended as upright copies are.
    std::int64_t uAlongY = 0, vAlongX = 0;
    for (int k = 0; k < 3; ++k) {
        uAlongY += U[opposite[k]] * edges[k].b;
        vAlongX += V[opposite[k]] * edges[k].a;
    }
    if (tex && oneTint && uAlongY == 0 && vAlongX == 0) {
        static thread_local std::vector<int> columns;
        columns.resize(static_cast<size_t>(colLast - colFirst + 1));
        std::int64_t step = 0;
        Walk u;
        const std::int64_t nu = sumAt(U, 0, colFirst, step);
        u.start(nu, step, area);
        for (int& col : columns) {
            col = static_cast<int>(std::clamp<std::int64_t>(u.q, 0, tw - 1)) * 4;
            u.step();
        }
        const bool tinted = c0 != Tint8{};
        for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
            std::int64_t x0 = colFirst, x1 = colLast;
            for (const Edge& e : edges) e.clipSpan(y, x0, x1);
            if (x1 < x0) continue;
            const auto tv = static_cast<size_t>(
                std::clamp<std::int64_t>(floorDiv(sumAt(V, y, x0, step), area), 0, th - 1));
            if (tv < tex->rowKind.size() && tex->rowKind[tv] == 0) continue;
            std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                              static_cast<size_t>(x0) * 4;
            blendRow(d, tex->pixels.data() + tv * texPitch, columns.data() + (x0 - colFirst),
                     static_cast<int>(x1 - x0 + 1), false, c0, tinted);
        }
        return;
    }

    for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
        std::int64_t x0 = colFirst, x1 = colLast;
        for (const Edge& e : edges) e.clipSpan(y, x0, x1);
        if (x1 < x0) continue;
        Walk u, v, tint[4];
        std::int64_t step = 0;
        if (tex) {
            const std::int64_t nu = sumAt(U, y, x0, step);
            u.start(nu, step, area);
            const std::int64_t nv = sumAt(V, y, x0, step);
            v.start(nv, step, area);
        }
        if (!oneTint)
            for (int k = 0; k < 4; ++k) {
                const std::int64_t value[3] = {C[0][k], C[1][k], C[2][k]};
                const std::int64_t n = sumAt(value, y, x0, step);
                tint[k].start(n, step, area);
            }
        std::uint8_t* d = out.pixels + static_cast<size_t>(y) * static_cast<size_t>(out.pitch) +
                          static_cast<size_t>(x0) * 4;
        for (std::int64_t x = x0; x <= x1; ++x, d += 4) {
            const std::uint8_t* t = kWhite;
            if (tex) {
                const auto tu = static_cast<size_t>(std::clamp<std::int64_t>(u.q, 0, tw - 1));
                const auto tv = static_cast<size_t>(std::clamp<std::int64_t>(v.q, 0, th - 1));
                t = tex->pixels.data() + tv * texPitch + tu * 4;
                u.step();
                v.step();
            }
            Tint8 c = c0;
            if (!oneTint) {
                auto byte = [](const Walk& w) {
                    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(w.q, 0, 255));
                };
                c = {byte(tint[0]), byte(tint[1]), byte(tint[2]), byte(tint[3])};
                for (Walk& w : tint) w.step();
            }
            putTexel(d, t, c);
        }
    }
}

}  // namespace

bool canBlitTriangles(const Texture::Data* tex, std::span<const PixelVertex> vertices) {
    if (tex && (tex->width <= 0 || tex->height <= 0 ||
                tex->pixels.size() < static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4))
        return false;
    for (const PixelVertex& v : vertices) {
        if (!(std::abs(v.x) < kFarthest && std::abs(v.y) < kFarthest)) return false;
        if (tex && !(v.u >= -kUvSlack && v.u <= 1 + kUvSlack && v.v >= -kUvSlack && v.v <= 1 + kUvSlack))
            return false;
    }
    return true;
}

ZV_WIDEST_VECTORS bool blitTriangles(const PixelTarget& out, const Texture::Data* tex,
                                     std::span<const PixelVertex> vertices, std::span<const int> indices,
                                     ViewRect clip) {
    if (!out.pixels || !canBlitTriangles(tex, vertices)) return false;
    // Rows as the triangles place their corners (cut towards zero): a triangle wholly above or
    // below the clip is passed over before any of its set-up.
    const std::int64_t clipTop = std::max(clip.y, 0),
                       clipBottom = std::min(clip.y + clip.height, out.height) - 1;
    const int count = static_cast<int>(indices.empty() ? vertices.size() : indices.size());
    const int n = static_cast<int>(vertices.size());
    for (int t = 0; t + 2 < count; t += 3) {
        int i[3] = {t, t + 1, t + 2};
        if (!indices.empty()) {
            for (int& k : i) k = indices[static_cast<size_t>(k)];
            if (i[0] < 0 || i[1] < 0 || i[2] < 0 || i[0] >= n || i[1] >= n || i[2] >= n) continue;
        }
        const PixelVertex* const corner[3] = {&vertices[static_cast<size_t>(i[0])],
                                              &vertices[static_cast<size_t>(i[1])],
                                              &vertices[static_cast<size_t>(i[2])]};
        const std::int64_t y0 = static_cast<std::int64_t>(corner[0]->y),
                           y1 = static_cast<std::int64_t>(corner[1]->y),
                           y2 = static_cast<std::int64_t>(corner[2]->y);
        if (std::max({y0, y1, y2}) < clipTop || std::min({y0, y1, y2}) > clipBottom) continue;
        blitTriangle(out, tex, corner, clip);
    }
    return true;
}

}  // namespace zv

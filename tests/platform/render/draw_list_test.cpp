// A frame's draws kept and drawn a band of rows at a time give the very picture of the same draws made
// one after another over the whole picture: band edges crossing copies, fills, triangles and clips;
// and a frame that begins as the frame before, whose first draws are copied.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.hpp"
#include "platform/render/texture_data.hpp"

namespace {

using zv::PixelVertex;
using zv::Tint8;
using zv::ViewRect;

constexpr int kW = 61, kH = 47;

// Noise in which every row holds clear, opaque and half-clear texels.
std::shared_ptr<zv::Texture::Data> noise(int w, int h, std::uint32_t seed) {
    std::vector<std::uint8_t> px;
    const std::uint8_t alphas[] = {0, 255, 255, 90, 200};
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        px.insert(px.end(), {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                             static_cast<std::uint8_t>(seed >> 8), alphas[i % 5]});
    }
    return zv::Texture::fromPixels(w, h, std::move(px)).data();
}

// Everything a frame draws into the pixels, each kind more than once, reaching across many rows,
// inside a view with a margin around it (as the black bars of a window).
struct Frame {
    zv::Texture picture = zv::Texture::fromPixels(13, 9, std::vector<std::uint8_t>(noise(13, 9, 7)->pixels));
    std::shared_ptr<zv::Texture::Data> opaque = noise(5, 4, 11);
    const ViewRect all{2, 3, 55, 40}, clip{4, 9, 40, 23};
    Tint8 ground{40, 60, 80, 255};
    float shift = 0;  // moves the textured triangles right
    // Two triangles without indices, one after the other.
    std::vector<PixelVertex> turned{{3.2f, 40.7f, {}, 0, 1},    {55.9f, 30.1f, {}, 1, 1},
                                    {20.5f, 2.3f, {}, 0.5f, 0}, {8.1f, 44.9f, {}, 0, 0.7f},
                                    {50, 44.9f, {}, 1, 0.2f},   {30, 20, {}, 0.4f, 0}};
    std::vector<PixelVertex> shaded{{-5, 10, {255, 0, 0, 255}, 0, 0},
                                    {70, 20, {0, 255, 0, 90}, 0, 0},
                                    {30, 50, {0, 0, 255, 200}, 0, 0},
                                    {2, 44, {9, 9, 9, 30}, 0, 0}};
    std::vector<int> shadedIndices{0, 1, 2, 0, 2, 3};

    // Each draw, the way both pictures make it: `copy`, `fill` and `triangles` as the callers give;
    // `covered` once the view is covered.
    template <typename Copy, typename Fill, typename Triangles, typename Covered>
    void draw(Copy copy, Fill fill, Triangles triangles, Covered covered) {
        const std::shared_ptr<zv::Texture::Data>& tex = picture.data();
        fill(ViewRect{0, 0, kW, kH}, all, ground);
        covered(all);
        copy(opaque, ViewRect{0, 0, 5, 4}, ViewRect{-3, -2, 70, 53}, all, Tint8{}, false, false);  // enlarged
        copy(tex, ViewRect{1, 1, 11, 7}, ViewRect{5, 3, 50, 41}, all, Tint8{}, true, true);        // mirrored
        copy(tex, ViewRect{0, 0, 13, 9}, ViewRect{10, 12, 7, 5}, all, Tint8{200, 90, 30, 150}, false,
             false);  // shrunk, tinted
        copy(tex, ViewRect{0, 0, 13, 9}, ViewRect{-8, 6, 66, 30}, clip, Tint8{}, false, true);  // clipped
        std::vector<PixelVertex> moved = turned;
        for (PixelVertex& v : moved) v.x += shift;
        triangles(tex, moved, std::vector<int>{}, all);
        triangles(std::shared_ptr<zv::Texture::Data>(), shaded, shadedIndices, clip);
        fill(ViewRect{-4, 20, 90, 15}, all, Tint8{255, 255, 255, 100});  // a dimmer's stripe
        fill(ViewRect{30, 1, 9, 45}, clip, Tint8{250, 10, 10, 255});
    }
};

// A picture of noise: what a frame is drawn over.
std::vector<std::uint8_t> scribbled(std::uint32_t seed) {
    return std::vector<std::uint8_t>(noise(kW, kH, seed)->pixels);
}

zv::PixelTarget targetOf(std::vector<std::uint8_t>& px) {
    return {px.data(), kW, kH, kW * 4};
}

// Draws `f` onto `px`, each draw over the whole picture in turn.
void oneAfterAnother(Frame& f, std::vector<std::uint8_t>& px) {
    const zv::PixelTarget out = targetOf(px);
    f.draw(
        [&](const std::shared_ptr<zv::Texture::Data>& t, ViewRect s, ViewRect d, ViewRect c, Tint8 tint,
            bool fx, bool fy) { zv::blitTexture(out, *t, s, d, c, tint, fx, fy); },
        [&](ViewRect d, ViewRect c, Tint8 color) { zv::fillPixels(out, d, c, color); },
        [&](const std::shared_ptr<zv::Texture::Data>& t, const std::vector<PixelVertex>& v,
            const std::vector<int>& i, ViewRect c) { EXPECT_TRUE(zv::blitTriangles(out, t.get(), v, i, c)); },
        [](ViewRect) {});
}

// Keeps the draws of `f` in `list`.
void keep(Frame& f, zv::DrawList& list) {
    f.draw([&](const std::shared_ptr<zv::Texture::Data>& t, ViewRect s, ViewRect d, ViewRect c, Tint8 tint,
               bool fx, bool fy) { list.addCopy(t, s, d, c, tint, fx, fy); },
           [&](ViewRect d, ViewRect c, Tint8 color) { list.addFill(d, c, color); },
           [&](const std::shared_ptr<zv::Texture::Data>& t, const std::vector<PixelVertex>& v,
               const std::vector<int>& i, ViewRect c) { list.addTriangles(t, v, i, c); },
           [&](ViewRect region) { list.markCovered(region); });
}

size_t differingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    size_t off = 0;
    for (size_t i = 0; i < a.size(); ++i) off += a[i] != b[i];
    return off;
}

class BandedFrame : public ::testing::TestWithParam<int> {};

TEST_P(BandedFrame, DrawsTheSamePixels) {
    Frame f;
    std::vector<std::uint8_t> want = scribbled(3), got = want;
    oneAfterAnother(f, want);
    zv::DrawList list;
    keep(f, list);
    list.play(targetOf(got), GetParam());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(differingBytes(want, got), 0u);
}

// One row, a height that cuts every draw somewhere, and one band for the whole picture.
INSTANTIATE_TEST_SUITE_P(Bands, BandedFrame, ::testing::Values(1, 5, 16, 64));

// Frames drawn one after another through one list, over whatever the picture holds meanwhile, against
// each drawn afresh: the first draws are copied only while they are those of the frame before.
TEST(StillFrames, CopyOnlyWhatIsDrawnAsBefore) {
    struct Step {
        const char* name;
        void (*change)(Frame&);
        bool copies;
    };
    // A picture is kept once a frame begins as the one before; the next such frame copies it.
    const Step steps[] = {
        {"first frame", [](Frame&) {}, false},
        {"the same again", [](Frame&) {}, false},
        {"the same a third time", [](Frame&) {}, true},
        {"triangles moved", [](Frame& f) { f.shift = 1.5f; }, false},
        {"triangles moved on", [](Frame& f) { f.shift = 3; }, true},
        {"new pixels in a texture drawn early",
         [](Frame& f) { f.picture.updatePixels(std::vector<std::uint8_t>(noise(13, 9, 8)->pixels)); }, false},
        {"the same again", [](Frame&) {}, true},
        {"another ground",
         [](Frame& f) {
             f.ground = {90, 20, 20, 255};
         },
         false},
        {"the same again", [](Frame&) {}, false},
        {"the same a third time", [](Frame&) {}, true},
    };
    Frame f;
    zv::DrawList list;
    std::vector<std::uint8_t> got = scribbled(1);
    std::uint32_t seed = 100;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(f);
        std::vector<std::uint8_t> want = scribbled(++seed);  // the frame before is not what is drawn over
        got = want;
        oneAfterAnother(f, want);
        keep(f, list);
        list.playFrame(targetOf(got), 16);
        EXPECT_EQ(differingBytes(want, got), 0u);
        EXPECT_EQ(list.lastCopiedDraws() > 0, step.copies);
    }
}

}  // namespace

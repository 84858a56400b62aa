// Upright copies written straight into an off-screen picture against the same copies made by SDL's
// software renderer: placement, sampling, mirroring, tint, blending and clipping must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/drawable.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/surface_target.hpp"

namespace {

using zv::Color;
using zv::Vertex;
using zv::ViewRectF;

// Noise of odd size in which every row holds clear, opaque and half-clear texels, so that a wrong
// texel, a wrong blend or a row drawn twice shows.
zv::Texture noise() {
    constexpr int w = 37, h = 23;
    std::vector<std::uint8_t> px;
    std::uint32_t seed = 12345;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint8_t alphas[] = {0, 255, 255, 90, 200};
        px.insert(px.end(), {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                             static_cast<std::uint8_t>(seed >> 8), alphas[i % 5]});
    }
    return zv::Texture::fromPixels(w, h, std::move(px));
}

struct CopyCase {
    const char* name;
    ViewRectF rect;  // game-view pixels, y up
    bool flipX = false, flipY = false;
    Color tint = Color::white();
    bool clipped = false;
    bool untextured = false;  // a plain rectangle of the tint: a fill
};

// Draws the noise over a grey half-clear backdrop as one quad of the case.
class Copy : public zv::Drawable {
  public:
    Copy() : zv::Drawable(true) {}
    void draw(zv::DrawContext& ctx) override {
        ctx.fillRect({0, 0, 160, 90}, {0.5f, 0.5f, 0.5f, 0.5f});
        if (c.clipped) ctx.pushClip({30, 20, 50, 40});
        const ViewRectF r = c.rect;
        const float u0 = c.flipX ? 1.0f : 0.0f, u1 = 1 - u0, vb = c.flipY ? 0.0f : 1.0f, vt = 1 - vb;
        ctx.drawQuad(c.untextured ? zv::Texture() : texture,
                     {Vertex{{r.x, r.y}, c.tint, {u0, vb}}, Vertex{{r.x + r.width, r.y}, c.tint, {u1, vb}},
                      Vertex{{r.x + r.width, r.y + r.height}, c.tint, {u1, vt}},
                      Vertex{{r.x, r.y + r.height}, c.tint, {u0, vt}}});
        if (c.clipped) ctx.popClip();
    }
    zv::Texture texture = noise();
    CopyCase c;
};

// A 160 x 90 picture of what the render system draws, written straight into the pixels (`direct`) or
// through SDL's software renderer alone.
std::vector<std::uint8_t> drawnPicture(bool direct) {
    zv::SurfaceTarget target(160, 90);
    if (direct)
        target.attach();
    else
        zv::RenderSystem::get().attachRenderer(target.renderer(), {0, 0, 160, 90});
    zv::RenderSystem::get().render();
    std::vector<std::uint8_t> px = target.pixels();
    zv::RenderSystem::get().detachRenderer();
    return px;
}

// The two pictures agree: no channel more than two steps apart (the two blends round differently by
// a step or two).
void expectSamePicture(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got) {
    ASSERT_EQ(want.size(), got.size());
    int off = 0, worst = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const int d = std::abs(want[i] - got[i]);
        worst = std::max(worst, d);
        off += d > 2;
    }
    EXPECT_EQ(off, 0) << "worst channel difference " << worst;
}

// Pictures of one copy, drawn with direct copies or through the renderer alone.
class CopyPictures : public ::testing::Test {
  protected:
    std::vector<std::uint8_t> picture(const CopyCase& c, bool direct) {
        copy.c = c;
        return drawnPicture(direct);
    }
    zv::Engine engine;
    Copy& copy = zv::Object::create("copy").addComponent<Copy>();
};

class DirectCopyTest : public CopyPictures, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(DirectCopyTest, MatchesTheRenderersCopy) {
    const std::vector<std::uint8_t> want = picture(GetParam(), false), got = picture(GetParam(), true);
    expectSamePicture(want, got);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, DirectCopyTest,
    ::testing::Values(
        CopyCase{"SameSize", {20, 30, 37, 23}}, CopyCase{"Enlarged", {10.3f, 5.6f, 100, 62.1f}},
        CopyCase{"Shrunk", {40, 40, 20, 13}}, CopyCase{"Mirrored", {10, 5, 74, 46}, true, true},
        CopyCase{"Tinted", {10, 5, 74, 46}, false, false, {0.8f, 0.5f, 0.3f, 0.6f}},
        CopyCase{"PartlyOutside", {-20, 60, 74, 46}},
        CopyCase{"HalfClearFill", {20.4f, 30, 37, 23}, false, false, {0.2f, 0.7f, 0.4f, 0.5f}, false, true},
        CopyCase{"OpaqueFillClipped", {10, 5, 111, 69}, false, false, {0.9f, 0.1f, 0.3f, 1}, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// SDL's scaled copies shift the picture when clipped; ours only cut it.
TEST_F(CopyPictures, ClipCutsTheCopyWithoutMovingIt) {
    CopyCase whole{"whole", {10, 5, 111, 69}};
    CopyCase cut = whole;
    cut.clipped = true;
    CopyCase none{"none", {0, 0, 0, 0}};
    const std::vector<std::uint8_t> full = picture(whole, true), clipped = picture(cut, true),
                                    backdrop = picture(none, true);
    // The clip is x 30..80, y 20..60 of the view, y up: rows 30..70 from the top.
    int wrong = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool inside = x >= 30 && x < 80 && y >= 30 && y < 70;
            const size_t i = (static_cast<size_t>(y) * 160 + static_cast<size_t>(x)) * 4;
            for (size_t k = 0; k < 4; ++k) wrong += clipped[i + k] != (inside ? full : backdrop)[i + k];
        }
    EXPECT_EQ(wrong, 0);
}

// Triangles the renderer draws itself (a corner far out, beyond our own triangles) come between
// draws made straight into the pixels, which are kept until the frame is done: what was drawn before
// them still lands first, what after them on top.
class FarCorner : public zv::Drawable {
  public:
    FarCorner() : zv::Drawable(true) {}
    void draw(zv::DrawContext& ctx) override {
        ctx.fillRect({0, 0, 160, 90}, {0.9f, 0.1f, 0.1f, 1});
        const Color c{0.1f, 0.8f, 0.2f, 1};
        ctx.drawTriangles(zv::Texture(),
                          std::vector<Vertex>{{{5, 5}, c, {}}, {{150, 5}, c, {}}, {{80, 1.1e6f}, c, {}}});
        ctx.fillRect({50, 12, 60, 66}, {0.1f, 0.2f, 0.9f, 0.5f});
    }
};

TEST(KeptDraws, KeepTheirPlaceAroundTheRenderersOwn) {
    zv::Engine engine;
    zv::Object::create("far corner").addComponent<FarCorner>();
    const std::vector<std::uint8_t> want = drawnPicture(false), got = drawnPicture(true);
    expectSamePicture(want, got);
}

}  // namespace

namespace {

using zv::Color;
using zv::Vertex;

struct Vec2Case {
    float x = 0, y = 0;
};

// Triangles drawn straight into the picture against SDL's own software triangles.
struct TriangleCase {
    const char* name;
    float turn = 0;       // degrees, about the middle of the picture
    float scale = 1;      // of a 74 x 46 pixel quad
    Vec2Case shift = {};  // game-view pixels, moves the quad off the middle
    bool mirrored = false;
    Color tint = Color::white();
    bool untextured = false;
    bool gradient = false;  // each corner another colour
    bool clipped = false;
    int rows = 1;  // the quad cut into a strip of rows x 2 triangles that share edges
};

class Triangles : public zv::Drawable {
  public:
    Triangles() : zv::Drawable(true) {}
    void draw(zv::DrawContext& ctx) override {
        ctx.fillRect({0, 0, 160, 90}, {0.5f, 0.5f, 0.5f, 0.5f});
        if (c.clipped) ctx.pushClip({30, 20, 50, 40});
        const float rad = c.turn * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        const float hw = 37 * c.scale, hh = 23 * c.scale;
        auto at = [&](float x, float y) {  // quad-local pixels, -1..1 of its half size
            const float lx = x * hw, ly = y * hh;
            return zv::Vec2{80 + c.shift.x + lx * cs - ly * sn, 45 + c.shift.y + lx * sn + ly * cs};
        };
        const Color corner[4] = {c.tint, c.gradient ? Color{0.1f, 0.9f, 0.2f, 0.3f} : c.tint,
                                 c.gradient ? Color{0.9f, 0.2f, 0.6f, 1.0f} : c.tint,
                                 c.gradient ? Color{0.3f, 0.3f, 1.0f, 0.7f} : c.tint};
        std::vector<Vertex> v;
        std::vector<int> idx;
        for (int r = 0; r <= c.rows; ++r) {
            const float t = static_cast<float>(r) / static_cast<float>(c.rows);
            const float u0 = c.mirrored ? 1.0f : 0.0f;
            v.push_back({at(-1, -1 + 2 * t), r == 0 ? corner[0] : corner[3], {u0, 1 - t}});
            v.push_back({at(1, -1 + 2 * t), r == 0 ? corner[1] : corner[2], {1 - u0, 1 - t}});
            if (r > 0) {
                const int b = 2 * (r - 1);
                idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
            }
        }
        ctx.drawTriangles(c.untextured ? zv::Texture() : texture, v, idx);
        if (c.clipped) ctx.popClip();
    }
    zv::Texture texture = noise();
    TriangleCase c;
};

class TrianglePictures : public ::testing::TestWithParam<TriangleCase> {
  protected:
    std::vector<std::uint8_t> picture(bool direct) {
        tri.c = GetParam();
        return drawnPicture(direct);
    }
    zv::Engine engine;
    Triangles& tri = zv::Object::create("triangles").addComponent<Triangles>();
};

// Same pixels, same texels: a stray texel, a wrong blend or a seam drawn twice shows. (Where texture
// coordinates fall between texels, SDL's triangles sample in streaks and ours evenly: no case.)
TEST_P(TrianglePictures, MatchSdlsTriangles) {
    const std::vector<std::uint8_t> want = picture(false), got = picture(true);
    expectSamePicture(want, got);
}

INSTANTIATE_TEST_SUITE_P(
    Triangles, TrianglePictures,
    ::testing::Values(
        TriangleCase{"Upright"}, TriangleCase{"Turned", 30}, TriangleCase{"TurnedEnlarged", -70, 1.6f},
        TriangleCase{"MirroredShrunk", 200, 0.4f, {}, true},
        TriangleCase{"TintedHalfClear", 15, 1, {}, false, {0.8f, 0.5f, 0.3f, 0.6f}},
        TriangleCase{"Gradient", 10, 1, {}, false, Color::white(), true, true},
        TriangleCase{"GradientTextured", -25, 1, {}, false, Color::white(), false, true},
        TriangleCase{
            "SharedEdgesHalfClear", 40, 1, {}, false, {0.2f, 0.9f, 0.5f, 0.5f}, true, false, false, 7},
        TriangleCase{"PastTheEdges", 50, 1.5f, {-60, 30}},
        TriangleCase{"Clipped", 20, 1.3f, {}, false, Color::white(), false, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

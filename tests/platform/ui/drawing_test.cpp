// What the canvas draws: radial fills cover their share of the picture, opacity multiplies down the
// tree, texts in every script leave ink, and the demo scene loads and draws.
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/engine/assets.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

namespace {

using uitest::Place;

class DrawingTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        target = std::make_unique<zv::SurfaceTarget>(480, 270);  // a quarter of the reference size
        target->attach();
    }
    void TearDown() override {
        target.reset();
        UiFixture::TearDown();
    }
    static std::uint8_t red(std::uint32_t rgba) { return static_cast<std::uint8_t>(rgba >> 24); }
    // Pixels of the surface (y from the top) whose red channel exceeds `level`, inside [x0, x1) x [y0, y1).
    int litPixels(int x0, int y0, int x1, int y1, int level = 127) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += red(target->pixel(x, y)) > level;
        return n;
    }

    std::unique_ptr<zv::SurfaceTarget> target;
};

struct FillCase {
    float amount;
    int origin;
    bool clockwise;
    // A point of the 400x400 square (canvas units from its centre) that must be filled, and one that must
    // not.
    zv::Vec2 inside, outside;
};

TEST_F(DrawingTest, RadialFillCoversItsShareOfThePicture) {
    const FillCase cases[] = {
        {0.25f, 0, true, {-100, -150}, {100, -150}},   // from the bottom, clockwise: the lower-left quarter
        {0.25f, 0, false, {100, -150}, {-100, -150}},  // anticlockwise: the lower-right quarter
        {0.5f, 2, true, {150, 50}, {-150, 50}},        // from the top, clockwise: the right half
        {0.3f, 1, true, {150, -20}, {150, 20}},        // from the right, clockwise: starts downwards
        {0.9f, 3, true, {-150, 50}, {-150, -20}},  // from the left, clockwise: all but just below the start
    };
    zv::Object& o = element("Ring", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    auto& img = o.addComponent<zv::Image>();
    img.type = zv::ImageType::Filled;
    img.fillMethod = zv::FillMethod::Radial360;
    // The square covers pixels 190..290 x 85..185 of the quarter-size surface.
    auto px = [](zv::Vec2 p) {
        return std::pair<int, int>{static_cast<int>(240 + p.x / 4), static_cast<int>(135 - p.y / 4)};
    };
    for (const FillCase& c : cases) {
        img.fillAmount = c.amount;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        frame();
        const float share = static_cast<float>(litPixels(190, 85, 290, 185)) / 10000.0f;
        EXPECT_NEAR(share, c.amount, 0.015f) << "amount " << c.amount << " origin " << c.origin;
        EXPECT_EQ(litPixels(0, 0, 480, 270), litPixels(190, 85, 290, 185)) << "nothing outside the square";
        auto [ix, iy] = px(c.inside);
        auto [ox, oy] = px(c.outside);
        EXPECT_GT(red(target->pixel(ix, iy)), 127) << "amount " << c.amount << " origin " << c.origin;
        EXPECT_LT(red(target->pixel(ox, oy)), 128) << "amount " << c.amount << " origin " << c.origin;
    }
}

TEST_F(DrawingTest, OpacityMultipliesThroughCanvasGroups) {
    zv::Object& group = element("Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    group.addComponent<zv::CanvasGroup>().alpha = 0.5f;
    zv::Object& o = element("Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, &group);
    o.addComponent<zv::Image>().color = {1, 1, 1, 0.5f};
    frame();
    EXPECT_NEAR(red(target->pixel(240, 135)), 64, 2);
    group.getComponent<zv::CanvasGroup>()->alpha = 0;
    frame();
    EXPECT_EQ(red(target->pixel(240, 135)), 0);
}

TEST_F(DrawingTest, TextsInEveryScriptLeaveInkInsideTheirRectangle) {
    if (!zv::Text::textEngine()) GTEST_SKIP() << "the text layer cannot start here";
    const char* samples[] = {"Level Cleared", "المستوى مكتمل", "Уровень пройден", "レベルクリア", "关卡完成"};
    zv::Object& o = element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1200, 200}});
    auto& text = o.addComponent<zv::Text>();
    text.fontSize = 120;
    text.alignment = zv::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    for (const char* s : samples) {
        text.text = s;
        frame();
        // The rectangle covers pixels 90..390 x 110..160.
        const int inside = litPixels(90, 110, 390, 160);
        EXPECT_GT(inside, 300) << s;
        EXPECT_EQ(litPixels(0, 0, 480, 270), inside) << s << ": ink outside the rectangle";
    }
    text.color = {1, 1, 1, 0};
    frame();
    EXPECT_EQ(litPixels(0, 0, 480, 270), 0) << "a fully faded text draws nothing";
}

TEST_F(DrawingTest, VertexModifiersMoveTheGlyphs) {
    if (!zv::Text::textEngine()) GTEST_SKIP() << "the text layer cannot start here";
    zv::Object& o = element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}});
    auto& text = o.addComponent<zv::Text>();
    text.text = "ZORVANE";
    text.fontSize = 120;
    text.alignment = zv::TextAnchor::MiddleCenter;
    float shift = 0;
    text.addVertexModifier([&](std::vector<zv::GlyphQuad>& quads) {
        for (auto& q : quads)
            for (auto& v : q.corners) v.position.y += shift;
    });
    frame();
    EXPECT_GT(litPixels(140, 110, 340, 160), 300);
    shift = 400;  // canvas units: 100 pixels up, out of the rectangle's band
    text.setVerticesDirty();
    frame();
    EXPECT_EQ(litPixels(140, 110, 340, 160), 0);
    EXPECT_GT(litPixels(140, 10, 340, 60), 300);
}

TEST_F(DrawingTest, TruncatedTextsDropTheLinesBelowTheirRectangle) {
    if (!zv::Text::textEngine()) GTEST_SKIP() << "the text layer cannot start here";
    zv::Object& o = element("Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}});
    auto& text = o.addComponent<zv::Text>();
    text.text = "one\ntwo\nthree";
    text.fontSize = 40;
    auto lines = [&] {
        int last = -1;
        for (const zv::GlyphQuad& g : text.glyphs()) last = std::max(last, g.line);
        return last + 1;
    };
    EXPECT_EQ(lines(), 2);
    text.verticalOverflow = zv::VerticalWrapMode::Overflow;
    EXPECT_EQ(lines(), 3);
    o.getComponent<zv::RectTransform>()->sizeDelta = {600, 400};
    text.verticalOverflow = zv::VerticalWrapMode::Truncate;
    EXPECT_EQ(lines(), 3) << "rebuilt for the taller rectangle";
}

TEST(UiDemoScene, LoadsAndDraws) {
    zv::Engine engine;
    zv::Assets::setRoot(ZORVANE_ASSET_DIR);
    zv::Assets::addSceneDir(std::filesystem::path(ZORVANE_SOURCE_DIR) / "assets" / "scenes");
    zv::Screen::setSize(1920, 1080);
    zv::SurfaceTarget target(1920, 1080);
    target.attach();
    ASSERT_NO_THROW(zv::SceneManager::loadSceneNow("ui_demo"));
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0f / 60.0f);
    std::string error;
    const std::string out = std::string(ZORVANE_BINARY_DIR) + "/ui_demo.png";
    EXPECT_TRUE(target.savePng(out, &error)) << error;
    int coloured = 0;
    for (int y = 0; y < 1080; y += 8)
        for (int x = 0; x < 1920; x += 8) coloured += target.pixel(x, y) != 0x000000ffu;
    EXPECT_GT(coloured, 1000);
}

}  // namespace

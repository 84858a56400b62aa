// Drawing through the render system onto an off-screen picture: placement, sorting, components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "platform/render/png_file.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/render/viewport.hpp"

namespace {

using zv::Color;
using zv::Vec2;
using zv::Vec3;

constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kYellow = 0xffff00ff;
constexpr std::uint32_t kSky = 0x336699ff;

// A texture of `cols` x `rows` cells of solid colours (0xRRGGBBAA, row-major from the top), each cell
// kCell pixels square (SDL's software triangles mis-sample textures only two pixels wide).
constexpr int kCell = 8;
zv::Texture cells(int cols, int rows, const std::vector<std::uint32_t>& colours) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < rows * kCell; ++y)
        for (int x = 0; x < cols * kCell; ++x) {
            std::uint32_t c = colours[static_cast<size_t>(y / kCell * cols + x / kCell)];
            px.insert(px.end(), {static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                                 static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
        }
    return zv::Texture::fromPixels(cols * kCell, rows * kCell, std::move(px));
}

// A sprite `cols` x `rows` world units made of one-unit cells.
zv::Sprite cellSprite(int cols, int rows, const std::vector<std::uint32_t>& colours) {
    return zv::Sprite::create(cells(cols, rows, colours), {}, {0.5f, 0.5f}, kCell);
}

// A 320x180 picture seen by a camera of half-height 5 at `cameraAt`: 18 pixels per world unit.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target.attach();
        auto& cam = zv::Object::create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({cameraAt.x, cameraAt.y, -10});
        camera = &cam.addComponent<zv::Camera>();
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    }

    zv::SpriteRenderer& sprite(const char* name, Vec3 at, zv::Sprite s) {
        auto& o = zv::Object::create(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<zv::SpriteRenderer>();
        r.sprite = std::move(s);
        return r;
    }
    // The picture's colour at a world point.
    std::uint32_t at(Vec2 world) {
        Vec3 s = camera->worldToScreenPoint(Vec3(world));
        return target.pixel(static_cast<int>(s.x), target.height() - 1 - static_cast<int>(s.y));
    }
    void draw() { zv::RenderSystem::get().render(); }

    Vec2 cameraAt{3, 2};
    zv::Engine engine;
    zv::SurfaceTarget target{320, 180};
    zv::Camera* camera = nullptr;
};

TEST_F(RenderTest, SpriteAtTheCameraCentreColoursTheCentrePixel) {
    sprite("red", Vec3(cameraAt), cellSprite(1, 1, {kRed}));
    draw();
    EXPECT_EQ(target.pixel(160, 90), kRed);
    EXPECT_EQ(target.pixel(10, 10), kSky) << "the camera's background fills the rest";
    EXPECT_EQ(at(cameraAt + Vec2{0.4f, 0.4f}), kRed);
    EXPECT_EQ(at(cameraAt + Vec2{0.6f, 0}), kSky) << "one world unit is 18 pixels";
}

TEST_F(RenderTest, LetterboxedViewKeepsBlackBarsAndItsCentre) {
    zv::RenderSystem::get().setView({0, 30, 320, 120});  // bars of 30 px above and below
    sprite("red", Vec3(cameraAt), cellSprite(1, 1, {kRed}));
    draw();
    EXPECT_EQ(target.pixel(160, 90), kRed);
    EXPECT_EQ(target.pixel(160, 10), 0x000000ffu);
    EXPECT_EQ(target.pixel(160, 170), 0x000000ffu);
    EXPECT_EQ(target.pixel(5, 40), kSky);
    EXPECT_EQ(target.pixel(160, 90 - 5), kRed);
    EXPECT_EQ(target.pixel(160, 90 - 8), kSky) << "12 pixels per unit in a view 120 pixels high";
}

TEST_F(RenderTest, TintAndOpacityApplyToOpaquePictures) {
    camera->backgroundColor = {0, 0, 0, 1};
    sprite("half", Vec3(cameraAt), cellSprite(1, 1, {0xffffffff})).color = {1, 0, 0, 0.5f};
    draw();
    const std::uint32_t p = target.pixel(160, 90);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2) << std::hex << p;
    EXPECT_EQ((p >> 8) & 0xffff, 0u) << "green and blue tinted away";
}

TEST_F(RenderTest, OnlyEnabledSpritesOfActiveObjectsDraw) {
    auto& disabled = sprite("a", Vec3(cameraAt), cellSprite(1, 1, {kRed}));
    disabled.setEnabled(false);
    auto& inactive = sprite("b", Vec3(cameraAt), cellSprite(1, 1, {kGreen}));
    inactive.object().setActive(false);
    draw();
    EXPECT_EQ(target.pixel(160, 90), kSky);
    disabled.setEnabled(true);
    draw();
    EXPECT_EQ(target.pixel(160, 90), kRed);
    zv::Object::destroy(&disabled.object());
    engine.runFrame(1 / 60.f);
    draw();
    EXPECT_EQ(target.pixel(160, 90), kSky) << "a destroyed sprite leaves the draw list";
}

struct SortCase {
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool bOnTop;
};

class SortingTest : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, DecidesWhichOverlappingSpriteIsOnTop) {
    const SortCase& c = GetParam();
    auto& a = sprite("A", Vec3(cameraAt.x, cameraAt.y, c.zA), cellSprite(1, 1, {kRed}));
    a.sortingLayerName = c.layerA;
    a.sortingOrder = c.orderA;
    auto& b = sprite("B", Vec3(cameraAt.x, cameraAt.y, c.zB), cellSprite(1, 1, {kBlue}));
    b.sortingLayerName = c.layerB;
    b.sortingOrder = c.orderB;
    draw();
    EXPECT_EQ(target.pixel(160, 90), c.bOnTop ? kBlue : kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SortingTest,
    ::testing::Values(SortCase{"Foreground", -5, 0, "Default", 9, 0, false},  // the layer beats the order
                      SortCase{"Background", 9, 0, "Default", -9, 0, true},
                      SortCase{"Default", 2, 0, "Default", 1, 0, false},  // then the order in the layer
                      SortCase{"Default", 0, 0, "Default", 0, -1, true},  // then nearer z on top
                      SortCase{"Default", 0, 0, "Default", 0, 0, true},   // then the later registration
                      SortCase{"WaterLayer", 0, 0, "Foreground", 0, 0,
                               false}));  // other names after the known three

// A screen-space drawable that fills the game view with one colour.
class Overlay : public zv::Drawable {
  public:
    Overlay() : zv::Drawable(true) {}
    void draw(zv::DrawContext& ctx) override {
        ctx.fillRect(
            {0, 0, static_cast<float>(zv::Screen::width()), static_cast<float>(zv::Screen::height() / 2)},
            color);
    }
    Color color{0, 1, 0, 1};
};

TEST_F(RenderTest, ScreenSpaceDrawablesComeAfterTheWholeWorld) {
    auto& world = sprite("world", Vec3(cameraAt), cellSprite(20, 20, std::vector<std::uint32_t>(400, kRed)));
    world.sortingLayerName = "Foreground";
    world.sortingOrder = 1000;
    auto& ui = zv::Object::create("ui").addComponent<Overlay>();
    ui.sortingOrder = -1000;
    camera->transform().setPosition({50, 50, -10});  // world moves; screen space does not
    world.transform().setPosition({50, 50, 0});
    draw();
    EXPECT_EQ(target.pixel(160, 170), kGreen) << "bottom half of the view, origin bottom-left";
    EXPECT_EQ(target.pixel(160, 10), kRed);
}

TEST_F(RenderTest, FlippedAndTiledSpritesMapTheirPicture) {
    // Two cells: red on the left, blue on the right.
    auto& flipped = sprite("flipped", Vec3(cameraAt + Vec2{-3, 0}), cellSprite(2, 1, {kRed, kBlue}));
    flipped.flipX = true;
    auto& tiled = sprite("tiled", Vec3(cameraAt + Vec2{3, 0}),
                         zv::Sprite::create(cells(2, 1, {kRed, kBlue}), {}, {0.5f, 0.5f}, 2.0f * kCell));
    tiled.drawMode = zv::SpriteDrawMode::Tiled;
    tiled.size = {2.5f, 1};  // three whole pictures of 5/6 unit from x = -1.25: none is cut
    draw();
    EXPECT_EQ(at(cameraAt + Vec2{-3.5f, 0}), kBlue);
    EXPECT_EQ(at(cameraAt + Vec2{-2.5f, 0}), kRed);
    const float xs[] = {-1.05f, -0.63f, -0.22f, 0.2f, 0.62f, 1.04f};
    const std::uint32_t want[] = {kRed, kBlue, kRed, kBlue, kRed, kBlue};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(at(cameraAt + Vec2{3 + xs[i], 0}), want[i]) << "x offset " << xs[i];
    EXPECT_EQ(at(cameraAt + Vec2{3 + 1.4f, 0}), kSky) << "tiling stops at the size";
}

TEST_F(RenderTest, ClearMixedAndOpaqueRowsKeepTheirPlaces) {
    // Four bands from the top: clear, opaque red, half-clear blue, opaque green; drawn upright and
    // mirrored top to bottom, each band must land in its own quarter.
    const std::vector<std::uint32_t> bands{0x00000000, kRed, 0x0000ff80, kGreen};
    auto& up = sprite("up", Vec3(cameraAt + Vec2{-3, 0}), cellSprite(1, 4, bands));
    auto& down = sprite("down", Vec3(cameraAt + Vec2{3, 0}), cellSprite(1, 4, bands));
    down.flipY = true;
    up.transform().setLocalScale({2, 2, 1});
    down.transform().setLocalScale({2, 2, 1});
    draw();
    const float ys[] = {3, 1, -1, -3};  // quarter centres, top to bottom
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t upPx = at(cameraAt + Vec2{-3, ys[i]}), downPx = at(cameraAt + Vec2{3, ys[3 - i]});
        const std::uint32_t want[] = {kSky, kRed, 0x1a33ccff, kGreen};  // blue at half over the sky
        for (std::uint32_t got : {upPx, downPx})
            for (int shift : {24, 16, 8})
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff),
                            static_cast<int>((want[i] >> shift) & 0xff), 2)
                    << "band " << i << std::hex << " got " << got;
    }
    EXPECT_EQ(at(cameraAt + Vec2{-3, 4.1f}), kSky) << "nothing above the picture";
}

// A picture that covers the whole view opaquely hides what lies behind it, so the frame skips
// drawing that; a clear row in it, or a view wider than it, must still show what is behind.
TEST_F(RenderTest, APictureCoveringTheViewHidesOnlyWhatItCovers) {
    struct Case {
        const char* name;
        int cols;
        int clearRow;          // a row of clear cells, counted from the top; -1 for none
        std::uint32_t behind;  // at the red sprite's place
        std::uint32_t edge;    // at the view's left edge
    };
    for (const Case& c : {Case{"whole", 20, -1, kGreen, kGreen}, Case{"clear row", 20, 6, kRed, kSky},
                          Case{"narrower than the view", 16, -1, kGreen, kSky}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> colours(static_cast<size_t>(c.cols) * 12, kGreen);
        if (c.clearRow >= 0) std::fill_n(colours.begin() + c.clearRow * c.cols, c.cols, 0x00000000u);
        auto& red = sprite("red", Vec3(cameraAt + Vec2{2, -0.5f}), cellSprite(1, 1, {kRed}));
        auto& cover = sprite("cover", Vec3(cameraAt), cellSprite(c.cols, 12, colours));
        cover.sortingOrder = 1;
        draw();
        EXPECT_EQ(at(cameraAt + Vec2{2, -0.5f}), c.behind);
        EXPECT_EQ(target.pixel(1, 90 + 9), c.edge);
        zv::Object::destroy(&red.object());
        zv::Object::destroy(&cover.object());
        engine.runFrame(0);
    }
}

// A big picture drawn again and again in one tint is drawn from a tinted copy: every frame shows
// the same pixels as the first, and new pixels in the picture show at once.
TEST_F(RenderTest, ATintedPictureLooksTheSameEveryFrameAndShowsNewPixels) {
    camera->backgroundColor = {0, 0, 0, 1};
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 20 * 20; ++i) colours.push_back(i % 3 == 0 ? 0x80c0ff80u : i % 3 == 1 ? kYellow : 0u);
    auto& big = sprite("big", Vec3(cameraAt), cellSprite(20, 20, colours));
    big.color = {0.85f, 0.5f, 0.3f, 1};
    draw();
    const std::vector<std::uint8_t> first = target.pixels();
    for (int frame = 0; frame < 4; ++frame) {
        draw();
        EXPECT_EQ(target.pixels(), first) << "frame " << frame;
    }
    zv::Texture texture = big.sprite.texture();
    texture.updatePixels(std::vector<std::uint8_t>(texture.pixels().size(), 255));
    draw();
    EXPECT_EQ(at(cameraAt), 0xd9804dffu) << "white under the tint";
}

// A part of a row that is opaque draws as opaque even where the row has clear texels elsewhere
// (the middle of a nine-sliced panel); a part that takes a clear texel still shows what is behind.
TEST_F(RenderTest, AnOpaquePartOfAMixedRowCopiesItsTexels) {
    const zv::Texture texture = cells(4, 1, {0x00000000, kRed, kGreen, 0x0000ff80});
    auto& middle = sprite("middle", Vec3(cameraAt + Vec2{-3, 0}),
                          zv::Sprite::create(texture, {kCell, 0, 2 * kCell, kCell}, {0.5f, 0.5f}, kCell));
    auto& whole =
        sprite("whole", Vec3(cameraAt + Vec2{3, 0}), zv::Sprite::create(texture, {}, {0.5f, 0.5f}, kCell));
    middle.transform().setLocalScale({2, 2, 1});
    whole.transform().setLocalScale({2, 2, 1});
    draw();
    EXPECT_EQ(at(cameraAt + Vec2{-4, 0}), kRed);
    EXPECT_EQ(at(cameraAt + Vec2{-2, 0}), kGreen);
    EXPECT_EQ(at(cameraAt + Vec2{3 - 3, 0}), kSky) << "the clear texel";
    EXPECT_EQ(at(cameraAt + Vec2{3 - 1, 0}), kRed);
    EXPECT_EQ(at(cameraAt + Vec2{3 + 1, 0}), kGreen);
    const std::uint32_t half = at(cameraAt + Vec2{3 + 3, 0});
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xff), (0x99 + 0xff) / 2, 2) << std::hex << half;
}

TEST_F(RenderTest, LineRendererDrawsBetweenItsPoints) {
    auto& line = zv::Object::create("line").addComponent<zv::LineRenderer>();
    line.setPositions(
        {Vec3(cameraAt + Vec2{-3, -2}), Vec3(cameraAt + Vec2{3, -2}), Vec3(cameraAt + Vec2{3, 2})});
    line.startWidth = line.endWidth = 0.5f;
    line.setColor({0, 1, 0, 1});
    draw();
    EXPECT_EQ(at(cameraAt + Vec2{0, -2}), kGreen);
    EXPECT_EQ(at(cameraAt + Vec2{3, 0}), kGreen) << "second segment";
    EXPECT_EQ(at(cameraAt + Vec2{0, -1}), kSky);
    EXPECT_EQ(at(cameraAt + Vec2{-4, -2}), kSky) << "nothing beyond the first point";
    EXPECT_EQ(at(cameraAt), kSky) << "no fill between the segments";
}

TEST_F(RenderTest, LineTextureRepeatsByTextureScale) {
    auto& line = zv::Object::create("line").addComponent<zv::LineRenderer>();
    line.setPositions({Vec3(cameraAt + Vec2{-4, 0}), Vec3(cameraAt + Vec2{4, 0})});
    line.startWidth = line.endWidth = 1;
    line.texture = cells(2, 1, {kRed, kBlue});
    line.textureScale = {2, 1};
    draw();
    const float xs[] = {-3, -1, 1, 3};
    const std::uint32_t want[] = {kRed, kBlue, kRed, kBlue};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(cameraAt + Vec2{xs[i], 0}), want[i]) << "x " << xs[i];
}

TEST_F(RenderTest, MeshShowsItsTextureWithVUp) {
    auto& o = zv::Object::create("mesh");
    o.transform().setPosition(Vec3(cameraAt));
    o.transform().setLocalScale({2, 2, 1});
    auto& mesh = o.addComponent<zv::MeshDrawable>();
    mesh.texture = cells(2, 2, {kRed, kGreen, kBlue, kYellow});  // top row red, green
    mesh.setMesh({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                 {0, 1, 2, 0, 2, 3, 7, 0, 1});
    draw();
    EXPECT_EQ(at(cameraAt + Vec2{-1, 1}), kRed);
    EXPECT_EQ(at(cameraAt + Vec2{1, 1}), kGreen);
    EXPECT_EQ(at(cameraAt + Vec2{-1, -1}), kBlue);
    EXPECT_EQ(at(cameraAt + Vec2{1, -1}), kYellow);
    EXPECT_EQ(at(cameraAt + Vec2{2.5f, 0}), kSky) << "scaled by the transform";
}

TEST_F(RenderTest, TexturesSurviveANewRenderer) {
    sprite("red", Vec3(cameraAt), cellSprite(1, 1, {kRed}));
    draw();
    target.detach();
    {
        zv::SurfaceTarget other(160, 90);
        other.attach();
        draw();
        EXPECT_EQ(other.pixel(80, 45), kRed);
    }
    target.attach();
    draw();
    EXPECT_EQ(target.pixel(160, 90), kRed);
}

TEST(Letterbox, FitsSixteenByNineWithBars) {
    struct Case {
        int w, h;
        zv::ViewRect want;
    };
    const Case cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},   {1024, 768, {0, 96, 1024, 576}},  // 4:3: bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},                                   // 21:9: bars left and right
        {3440, 1440, {440, 0, 2560, 1440}}, {0, 600, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(zv::fitLetterbox(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST(SceneFields, BadRenderFieldsAreLoadErrors) {
    zv::Engine engine;
    const char* bad[] = {
        R"({"type": "SpriteRenderer", "sprite": "no_such_picture"})",
        R"({"type": "SpriteRenderer", "drawMode": "wavy"})",
        R"({"type": "LineRenderer", "positionCount": -1})",
        R"({"type": "Animator", "states": [{"parameter": "Action"}]})",
        R"({"type": "Animator", "states": [{"parameter": "Action", "value": 1, "poses": [{"spin": 3}]}]})",
    };
    for (const char* component : bad) {
        zv::Json scene = {{"version", 1},
                          {"objects", {{{"name", "x"}, {"components", {zv::Json::parse(component)}}}}}};
        EXPECT_THROW(zv::SceneManager::loadSceneFromJson("bad", scene), zv::LoadError) << component;
    }
}

}  // namespace

namespace {

// Pictures of window shapes other than 16:9 keep the view at 16:9 between black bars, and nothing
// drawn in the world or the UI reaches the bars, however far it extends.
struct BarCase {
    int width, height;
    int barX, barY;    // a pixel inside a bar
    int viewX, viewY;  // a pixel inside the view
};
class Letterbox : public ::testing::TestWithParam<BarCase> {};

TEST_P(Letterbox, WorldAndScreenDrawingStayOutOfTheBars) {
    const BarCase c = GetParam();
    zv::Engine engine;
    zv::SurfaceTarget target{c.width, c.height};
    target.attach();
    auto& cam = zv::Object::create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<zv::Camera>().backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    auto& huge = zv::Object::create("huge");
    huge.transform().setLocalScale({100, 100, 1});
    huge.addComponent<zv::SpriteRenderer>().sprite = cellSprite(1, 1, {kRed});
    zv::RenderSystem::get().render();
    EXPECT_EQ(target.pixel(c.barX, c.barY), 0x000000ffu);
    EXPECT_EQ(target.pixel(c.viewX, c.viewY), kRed);
    EXPECT_EQ(zv::Screen::width() * 9, zv::Screen::height() * 16);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Letterbox,
                         ::testing::Values(BarCase{240, 180, 120, 5, 120, 90},  // 4:3: bars above and below
                                           BarCase{420, 180, 5, 90, 210, 90},   // 21:9: bars left and right
                                           BarCase{420, 180, 414, 10, 300, 10}));

}  // namespace

namespace {

// A window's renderer keeps its own copy of a picture: ours goes after the upload and comes back,
// decoded from the file, when something wants it (another renderer, a headless copy).
TEST(TexturePixels, AreDroppedOnceUploadedAndDecodedAgainWhenWanted) {
    zv::Engine engine;
    zv::Texture::clearCache();
    const std::vector<std::uint8_t> original = zv::Texture::load("bottle").pixels();
    ASSERT_FALSE(original.empty());
    zv::Texture::clearCache();
    zv::Texture::dropPixelsOnUpload(true);
    zv::Texture t = zv::Texture::load("bottle");
    zv::SurfaceTarget first{64, 64}, second{64, 64};
    ASSERT_NE(zv::uploadTexture(t, first.renderer()), nullptr);
    EXPECT_TRUE(t.data()->pixels.empty());
    EXPECT_EQ(t.pixels(), original);
    zv::beginRendererEpoch();
    ASSERT_NE(zv::uploadTexture(t, second.renderer()), nullptr) << "a new renderer gets the picture again";
    EXPECT_TRUE(t.data()->pixels.empty());
    zv::Texture made = zv::Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 200));
    ASSERT_NE(zv::uploadTexture(made, second.renderer()), nullptr);
    EXPECT_EQ(made.pixels().size(), 16u) << "a picture made in memory has no file to come back from";
    zv::Texture::dropPixelsOnUpload(false);
    zv::Texture::clearCache();
}

// A picture loaded by name costs its header until something draws or reads it; a file whose header
// reads but whose picture does not is drawn clear, with a warning, and not read again.
TEST(TexturePixels, AreDecodedOnlyWhenFirstWanted) {
    zv::Engine engine;
    const std::filesystem::path root = zv::Assets::root();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zv_lazy_art";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "art");
    zv::RgbaImage red{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0)};
    for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    ASSERT_TRUE(zv::writePng(dir / "art/red.png", red));
    std::ifstream whole(dir / "art/red.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    std::ofstream(dir / "art/cut.png", std::ios::binary) << bytes.substr(0, 40);  // header, then nothing
    zv::Assets::setRoot(dir);
    zv::Texture::clearCache();

    zv::Texture t = zv::Texture::load("red");
    ASSERT_TRUE(t.valid());
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
    EXPECT_TRUE(t.data()->pixels.empty()) << "decoded before anything wanted it";
    zv::SurfaceTarget target{8, 8};
    ASSERT_NE(zv::uploadTexture(t, target.renderer()), nullptr);
    EXPECT_EQ(t.pixels(), red.pixels);
    EXPECT_EQ(t.data()->rowKind, (std::vector<std::uint8_t>{2, 2})) << "rows sorted once decoded";

    zv::Texture cut = zv::Texture::load("cut");
    EXPECT_EQ(cut.width(), 3);
    EXPECT_EQ(cut.pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
    EXPECT_FALSE(zv::Texture::load("absent").valid());

    zv::Assets::setRoot(root);
    zv::Texture::clearCache();
    std::filesystem::remove_all(dir);
}

// With a renderer, a new scene keeps the pictures it shares with the one before and lets go of the rest.
TEST(TexturePixels, ASceneLoadReleasesThePicturesOnlyTheScenesBeforeIt) {
    zv::Engine engine;
    zv::Texture::clearCache();
    zv::Sprite::clearCache();
    zv::SurfaceTarget target{64, 64};
    target.attach();
    auto scene = [](std::vector<const char*> sprites) {
        zv::Json objects = zv::Json::array();
        for (const char* name : sprites)
            objects.push_back(
                {{"name", name}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", name}}}}});
        return zv::Json{{"version", 1}, {"objects", objects}};
    };
    zv::SceneManager::loadSceneFromJson("first", scene({"bottle", "ball"}));
    engine.runFrame(1.0f / 60);
    std::weak_ptr<zv::Texture::Data> bottle = zv::Texture::load("bottle").data();
    std::weak_ptr<zv::Texture::Data> ball = zv::Texture::load("ball").data();
    zv::SceneManager::loadSceneFromJson("second", scene({"ball"}));
    engine.runFrame(1.0f / 60);
    EXPECT_TRUE(bottle.expired()) << "the first scene's own picture stayed";
    EXPECT_FALSE(ball.expired());
    EXPECT_EQ(zv::Texture::load("ball").data(), ball.lock()) << "a shared picture is not read again";
    target.detach();
    zv::Texture::clearCache();
    zv::Sprite::clearCache();
}

}  // namespace

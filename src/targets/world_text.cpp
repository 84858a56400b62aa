/*
 * Draws a text into a texture and shows it on a quad in the world. start() and setText() both lead
 * to rebuild(), which fills in the style, gets the picture from drawText() and gives the object's
 * MeshDrawable the texture and a quad of matching size. drawText() keeps its pictures in a map
 * shared by every WorldText in the process, so equal texts are laid out and drawn once while they
 * stay in it.
 */
#include "targets/world_text.hpp"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "platform/text/text_canvas.hpp"
#include "platform/text/text_engine.hpp"
#include "platform/ui/text.hpp"

namespace zorvane {

namespace {

// A drawn text is the same picture every time its words and style are the same, and a solver
// plays the same level hundreds of times in one process: the pictures are kept, a few at most.
struct DrawnText {
    zv::Texture texture;
    int width = 0;
    int height = 0;
};
using DrawnTextKey = std::tuple<std::string, std::string, int, bool, std::uint32_t>;
// Upper limit for the map in drawText(), which is emptied when full.
constexpr std::size_t kKeptTexts = 16;

std::uint32_t bitsOf(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

DrawnText drawText(zv::TextEngine& engine, const std::string& text, const zv::TextStyle& style,
                   float boxWidth) {
    static std::map<DrawnTextKey, DrawnText> kept;
    // The key holds what can differ between calls. Alignment and wrapping are missing because
    // rebuild() sets them to the same values each time; a style field that begins to vary must be
    // added here, or a text would get the picture of another style.
    DrawnTextKey key{text, style.language, style.size, style.bold, bitsOf(boxWidth)};
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    // This first pass only measures, in a box of the wrap width and ample height. The second one
    // lays the text out in the final picture size, so that centring refers to the picture and not
    // to the wide box.
    const zv::TextLayout first = engine.LayOutText(text, boxWidth, 4096.0f, style);
    DrawnText drawn;
    // Rounded up with 4 pixels to spare: a measured width of 200.3 gives 205.
    drawn.width = std::max(1, static_cast<int>(std::ceil(first.width)) + 4);
    drawn.height = std::max(1, static_cast<int>(std::ceil(first.height)) + 4);
    const zv::TextLayout layout =
        engine.LayOutText(text, static_cast<float>(drawn.width), static_cast<float>(drawn.height), style);
    drawn.texture = zv::Texture::fromBitmap(zv::DrawTextLayout(layout, drawn.width, drawn.height));
    // Emptied before the insert, so the map holds at most 16 entries. The result is returned as a
    // copy and does not depend on its entry staying there.
    if (kept.size() >= kKeptTexts) kept.clear();
    kept.emplace(std::move(key), drawn);
    return drawn;
}

}  // namespace

void WorldText::start() {
    // A text already set through setText() before the start is not built a second time.
    if (!built_) rebuild();
}

void WorldText::setText(std::string value) {
    text = std::move(value);
    rebuild();
}

void WorldText::rebuild() {
    // Set ahead of the checks below, so it records that a build was attempted, not that a picture
    // exists.
    built_ = true;
    auto* mesh = object().getComponent<zv::MeshDrawable>();
    zv::TextEngine* engine = zv::Text::textEngine();
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the scale is a divisor further down.
    if (!mesh || !engine || !(pixelsPerUnit > 0)) return;
    zv::TextStyle style;
    style.size = fontSize;
    style.bold = bold;
    style.align = zv::TextAlign::Center;
    style.verticalAlign = zv::TextVerticalAlign::Middle;
    style.wrap = true;
    style.language = zv::languageCode(zv::systemLanguage());
    // The wrap width is turned from world units into pixels: 12 units at 100 pixels per unit make
    // 1200.
    const DrawnText drawn = drawText(*engine, text, style, maxWidth * pixelsPerUnit);
    mesh->texture = drawn.texture;
    // Half sizes in world units: a picture 200 pixels wide at 100 pixels per unit reaches from -1
    // to 1.
    const float hw = static_cast<float>(drawn.width) / pixelsPerUnit * 0.5f,
                hh = static_cast<float>(drawn.height) / pixelsPerUnit * 0.5f;
    // Corners and uvs both run counter-clockwise from the lower left, and the two triangles share
    // the diagonal from corner 0 to corner 2.
    mesh->setMesh({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                  {0, 1, 2, 0, 2, 3});
}

ZV_COMPONENT(WorldText, f) {
    f.field("text", &WorldText::text);
    f.field("fontSize", &WorldText::fontSize);
    f.field("pixelsPerUnit", &WorldText::pixelsPerUnit);
    f.field("bold", &WorldText::bold);
    f.field("maxWidth", &WorldText::maxWidth);
}

}  // namespace zorvane

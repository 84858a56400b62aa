#include "targets/world_text.hpp"

#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "platform/text/text_canvas.hpp"
#include "platform/text/text_engine.hpp"
#include "platform/ui/text.hpp"

namespace zorvane {

void WorldText::start() {
    if (!built_) rebuild();
}

void WorldText::setText(std::string value) {
    text = std::move(value);
    rebuild();
}

void WorldText::rebuild() {
    built_ = true;
    auto* mesh = object().getComponent<zv::MeshDrawable>();
    zv::TextEngine* engine = zv::Text::textEngine();
    if (!mesh || !engine || !(pixelsPerUnit > 0)) return;
    zv::TextStyle style;
    style.size = fontSize;
    style.bold = bold;
    style.align = zv::TextAlign::Center;
    style.verticalAlign = zv::TextVerticalAlign::Middle;
    style.wrap = true;
    style.language = zv::languageCode(zv::systemLanguage());
    const float boxWidth = maxWidth * pixelsPerUnit;
    const zv::TextLayout first = engine->LayOutText(text, boxWidth, 4096.0f, style);
    const int w = std::max(1, static_cast<int>(std::ceil(first.width)) + 4);
    const int h = std::max(1, static_cast<int>(std::ceil(first.height)) + 4);
    const zv::TextLayout layout =
        engine->LayOutText(text, static_cast<float>(w), static_cast<float>(h), style);
    const zv::TextBitmap bitmap = zv::DrawTextLayout(layout, w, h);
    mesh->texture = zv::Texture::fromBitmap(bitmap);
    const float hw = static_cast<float>(w) / pixelsPerUnit * 0.5f,
                hh = static_cast<float>(h) / pixelsPerUnit * 0.5f;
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

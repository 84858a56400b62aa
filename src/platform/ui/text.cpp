/*
 * Turns a string into textured quads through one shared text engine and draws them, doing the
 * layout only when it is needed. Access to the pieces goes through glyphs(), which compares a
 * snapshot of the inputs with the one last used and calls rebuild when they differ or the text is
 * marked dirty. rebuild converts the engine's layout into quads, lets the modifiers change them
 * and then gathers their textures. drawGraphic maps the quads into the view and adds the colour,
 * with the shadow pass first.
 */
#include "platform/ui/text.hpp"

#include <algorithm>
#include <exception>

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/text/text_engine.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_enum.hpp"

namespace zv {

TextEngine* Text::textEngine() {
    static std::unique_ptr<TextEngine> engine;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed start is neither repeated nor logged again; later
        // calls return null.
        tried = true;
        try {
            engine = std::make_unique<TextEngine>();
        } catch (const std::exception& e) {
            Log::error(std::string("UI texts are not drawn: ") + e.what());
        }
    }
    return engine.get();
}

int Text::addVertexModifier(VertexModifier fn) {
    modifiers_.emplace_back(nextModifier_, std::move(fn));
    dirty_ = true;
    // Ids only count up, so a removed id is not handed out again.
    return nextModifier_++;
}

void Text::removeVertexModifier(int id) {
    std::erase_if(modifiers_, [id](auto& m) { return m.first == id; });
    dirty_ = true;
}

namespace {

// The system language's code, read once per frame: every text asks for it on every draw.
const std::string& currentLanguageCode() {
    static std::string code;
    static int frame = -1;
    if (frame != Time::frameCount() || code.empty()) {
        frame = Time::frameCount();
        code = languageCode(systemLanguage());
    }
    return code;
}

}  // namespace

Text::Key Text::currentKey() const {
    RectTransform* rt = rectTransform();
    const Vec2 size = rt ? rt->rect().size() : Vec2{};
    // The values must follow the order of Key's members: the three sizes are all ints and would
    // compile in any order. A layout setting missing from the key would change without causing a
    // rebuild.
    return {text,
            currentLanguageCode(),
            fontSize,
            resizeTextMinSize,
            resizeTextMaxSize,
            fontStyle,
            alignment,
            lineSpacing,
            size.x,
            size.y,
            resizeTextForBestFit,
            horizontalOverflow,
            verticalOverflow};
}

void Text::rebuild(const Key& key) {
    // Recorded before the work. Without an engine the pieces stay empty and are not retried until
    // the key changes or the text is marked dirty; and a modifier that calls glyphs() gets the
    // present pieces instead of starting another rebuild.
    key_ = key;
    hasKey_ = true;
    dirty_ = false;
    glyphs_.clear();
    hasLayout_ = false;
    TextEngine* engine = textEngine();
    if (!engine) return;

    TextStyle style;
    style.size = std::max(1, key.fontSize);
    style.bold = key.style == FontStyle::Bold || key.style == FontStyle::BoldAndItalic;
    const int a = static_cast<int>(key.alignment);
    // TextAnchor runs row by row, three to a row, so its order matters. MiddleRight is 5: 5 % 3 =
    // 2 is the third horizontal value and 5 / 3 = 1 the second vertical one.
    style.align = static_cast<TextAlign>(a % 3);
    style.verticalAlign = static_cast<TextVerticalAlign>(a / 3);
    style.lineSpacing = key.lineSpacing;
    style.wrap = key.h == HorizontalWrapMode::Wrap;
    style.bestFit = key.bestFit;
    style.minSize = std::max(1, key.minSize);
    style.maxSize = std::max(style.minSize, key.maxSize);
    style.language = key.language;
    // The colour is applied when drawing, so that fades do not lay the text out again.
    layout_ = engine->LayOutText(key.text, std::max(0.0f, key.width), std::max(0.0f, key.height), style);
    hasLayout_ = true;

    RectTransform* rt = rectTransform();
    const UiRect r = rt ? rt->rect() : UiRect{};
    // The layout measures down from the box's top while this space has y up. With r.y = -50 and
    // height 100, top is 50, and a corner 20 down lands at y = 30.
    const float top = r.y + r.height;
    for (const TextPiece& p : layout_.pieces) {
        if (!p.bitmap) continue;
        if (key.v == VerticalWrapMode::Truncate && p.line < static_cast<int>(layout_.lines.size())) {
            const TextLine& l = layout_.lines[static_cast<size_t>(p.line)];
            // A line shows while its middle lies inside: tall fonts (Arabic) may overhang a tight box.
            const float middle = l.top + l.height * 0.5f;
            if (middle < 0 || middle > key.height) continue;
        }
        GlyphQuad g;
        g.bitmap = p.bitmap;
        g.begin = p.begin;
        g.end = p.end;
        g.line = p.line;
        // The layout's corners run top-left, top-right, bottom-right, bottom-left in box pixels, y down.
        static const int kOrder[4] = {3, 2, 1, 0};
        for (int i = 0; i < 4; ++i) {
            const TextVertex& v = p.quad[static_cast<size_t>(kOrder[i])];
            // Corner 0, the bottom-left, takes entry 3 of the layout's quad. Position and uv move
            // together, so the bitmap stays upright.
            g.corners[static_cast<size_t>(i)] = {{r.x + v.x, top - v.y}, {v.u, v.v}};
        }
        glyphs_.push_back(std::move(g));
    }
    // Runs over a copy, so a modifier may add or remove modifiers without breaking the loop; such
    // a change marks the text dirty and takes effect at the next rebuild.
    for (auto& [id, fn] : std::vector<std::pair<int, VertexModifier>>(modifiers_)) fn(glyphs_);

    std::unordered_map<const TextBitmap*, Texture> textures;
    for (const GlyphQuad& g : glyphs_) {
        const TextBitmap* b = g.bitmap.get();
        if (textures.count(b)) continue;
        auto old = textures_.find(b);
        // Gathered after the modifiers, which may have changed the list of quads. Pieces sharing a
        // bitmap share one texture, textures from the last rebuild are reused, and those no longer
        // needed go when the map is replaced.
        textures[b] = old != textures_.end() ? old->second : Texture::fromBitmap(*b);
    }
    textures_ = std::move(textures);
}

const std::vector<GlyphQuad>& Text::glyphs() {
    Key key = currentKey();
    if (dirty_ || !hasKey_ || !(key == key_)) rebuild(key);
    return glyphs_;
}

const TextLayout* Text::layout() {
    glyphs();
    return hasLayout_ ? &layout_ : nullptr;
}

Vec2 Text::preferredSize() {
    const TextLayout* l = layout();
    return l ? Vec2{l->width, l->height} : Vec2{};
}

void Text::drawGraphic(DrawContext& ctx, const Affine2& toView, float alpha) {
    const Color c = drawColor(alpha);
    // Returns before glyphs() is reached, so drawing an invisible or empty text costs no layout.
    if (c.a <= 0 || text.empty()) return;
    auto pass = [&](Color ink, Vec2 offset) {
        // The second pass finds the key unchanged and reuses the pieces. The offset is added
        // before toView, so the shadow's distance turns and scales with the element.
        for (const GlyphQuad& g : glyphs()) {
            auto it = textures_.find(g.bitmap.get());
            if (it == textures_.end()) continue;
            std::array<Vertex, 4> q;
            for (size_t i = 0; i < 4; ++i)
                q[i] = {toView.apply(g.corners[i].position + offset), ink, g.corners[i].uv};
            ctx.drawQuad(it->second, q);
        }
    };
    if (shadowColor.a > 0) {
        Color shadow = shadowColor;
        // A shadow alpha of 0.5 under a text at 0.4 is drawn at 0.2.
        shadow.a *= c.a;  // fades with the text
        pass(shadow, shadowOffset);
    }
    pass(c, {0, 0});
}

void FieldCodec<TextAnchor>::read(const Json& j, TextAnchor& v, LoadContext& c) {
    readUiEnum(j, v,
               {{"UpperLeft", TextAnchor::UpperLeft},
                {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},
                {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter},
                {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},
                {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}},
               c);
}

// rebuild only asks whether the style is bold, so Italic is laid out like Normal and BoldAndItalic
// like Bold.
void FieldCodec<FontStyle>::read(const Json& j, FontStyle& v, LoadContext& c) {
    readUiEnum(j, v,
               {{"Normal", FontStyle::Normal},
                {"Bold", FontStyle::Bold},
                {"Italic", FontStyle::Italic},
                {"BoldAndItalic", FontStyle::BoldAndItalic}},
               c);
}

void FieldCodec<HorizontalWrapMode>::read(const Json& j, HorizontalWrapMode& v, LoadContext& c) {
    readUiEnum(j, v, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}, c);
}

void FieldCodec<VerticalWrapMode>::read(const Json& j, VerticalWrapMode& v, LoadContext& c) {
    readUiEnum(j, v, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}}, c);
}

ZV_COMPONENT(Text, f) {
    Graphic::addFields(f);
    f.field("text", &Text::text);
    f.field("fontSize", &Text::fontSize);
    f.field("fontStyle", &Text::fontStyle);
    f.field("alignment", &Text::alignment);
    f.field("lineSpacing", &Text::lineSpacing);
    f.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    f.field("resizeTextMinSize", &Text::resizeTextMinSize);
    f.field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    f.field("horizontalOverflow", &Text::horizontalOverflow);
    f.field("verticalOverflow", &Text::verticalOverflow);
    f.field("shadowColor", &Text::shadowColor);
    f.field("shadowOffset", &Text::shadowOffset);
}

}  // namespace zv

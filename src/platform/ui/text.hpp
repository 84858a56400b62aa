#pragma once
// A text in a UI rectangle, laid out by the text layer in the current language (fonts per script,
// bidi, wrapping, best fit) and drawn piece by piece. The layout is rebuilt when the text, its style
// or the rectangle's size changes; vertex modifiers (a curved text) may then move each piece.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.hpp"
#include "platform/text/text_layout.hpp"
#include "platform/ui/graphic.hpp"

namespace zv {

class TextEngine;

/// Where the lines sit in the rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// Face of a text (italic faces are not shipped: they draw upright).
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
/// Whether lines wrap at the rectangle's width.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Whether lines below the rectangle are dropped.
enum class VerticalWrapMode { Truncate, Overflow };

/// A corner of a laid-out piece, in the text's own space (origin at the pivot, canvas units, y up).
struct GlyphVertex {
    Vec2 position;
    Vec2 uv;  ///< 0..1 of the piece's bitmap, v down
};

/// One piece of a laid-out text: a character, or a shaped word of joined letters (Arabic).
struct GlyphQuad {
    /// Corners: bottom-left, bottom-right, top-right, top-left. Modifiers may move them freely.
    std::array<GlyphVertex, 4> corners;
    std::shared_ptr<const TextBitmap> bitmap;  ///< white glyphs, coverage in alpha
    int begin = 0, end = 0;                    ///< code points of the text it shows
    int line = 0;                              ///< the line it stands on
};

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 32;  ///< canvas units (the em height)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;           ///< factor on the fonts' line height
    bool resizeTextForBestFit = false;  ///< use the largest size in [min, max] that fits
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// A copy of the lines drawn first, offset by `shadowOffset` (canvas units, y up), so a text
    /// stays readable on a busy background; none while its colour is fully transparent.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{2, -2};

    /// A function that may move the pieces' corners after each layout.
    using VertexModifier = std::function<void(std::vector<GlyphQuad>&)>;
    /// Adds a modifier, run in the order added on every rebuild; returns an id for removing it.
    int addVertexModifier(VertexModifier fn);
    void removeVertexModifier(int id);
    /// Rebuilds the pieces on the next use (a modifier's own settings changed).
    void setVerticesDirty() { dirty_ = true; }

    /// The pieces as drawn: laid out for the current text, style and rectangle, then modified.
    const std::vector<GlyphQuad>& glyphs();
    /// The last layout (rebuilt when needed); null when the text layer could not start.
    const TextLayout* layout();
    /// Width and height the lines need, canvas units.
    Vec2 preferredSize();

    void drawGraphic(DrawContext& ctx, const Affine2& toView, float alpha) override;

    /// The text layer all UI texts share, started on first use; null (logged once) when it cannot start.
    static TextEngine* textEngine();

  private:
    struct Key {
        std::string text, language;
        int fontSize, minSize, maxSize;
        FontStyle style;
        TextAnchor alignment;
        float lineSpacing, width, height;
        bool bestFit;
        HorizontalWrapMode h;
        VerticalWrapMode v;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    void rebuild(const Key& key);

    std::vector<std::pair<int, VertexModifier>> modifiers_;
    int nextModifier_ = 1;
    bool dirty_ = true;
    bool hasKey_ = false;
    Key key_{};
    TextLayout layout_;
    bool hasLayout_ = false;
    std::vector<GlyphQuad> glyphs_;
    std::unordered_map<const TextBitmap*, Texture> textures_;
};

template <>
struct FieldCodec<TextAnchor> {
    static void read(const Json& j, TextAnchor& v, LoadContext& c);
};
template <>
struct FieldCodec<FontStyle> {
    static void read(const Json& j, FontStyle& v, LoadContext& c);
};
template <>
struct FieldCodec<HorizontalWrapMode> {
    static void read(const Json& j, HorizontalWrapMode& v, LoadContext& c);
};
template <>
struct FieldCodec<VerticalWrapMode> {
    static void read(const Json& j, VerticalWrapMode& v, LoadContext& c);
};

}  // namespace zv

#pragma once
// A picture in a UI rectangle: stretched, 9-sliced by the sprite's border, or partly filled
// (horizontally, vertically or radially: a countdown ring). Without a sprite it is a plain colour.

#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zv {

/// How an image covers its rectangle.
enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
/// How a filled image grows with `fillAmount`.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Graphic {
  public:
    Sprite sprite;                       ///< the picture; none draws the colour alone
    ImageType type = ImageType::Simple;  ///< "imageType" in scene files ("type" names the component)
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  ///< 0..1 of the picture shown (filled images)
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;    ///< radial fills turn clockwise from the origin
    bool preserveAspect = false;  ///< simple and filled: keep the picture's proportions inside the rectangle
    float pixelsPerUnitMultiplier = 1.0f;  ///< sliced: canvas units per border pixel are 1 / this

    /// Sizes the rectangle to the sprite's pixel size (UI art is drawn at canvas scale).
    void setNativeSize();
    /// The part of the rectangle the picture covers, in the element's own space.
    UiRect drawRect() const;

    void drawGraphic(DrawContext& ctx, const Affine2& toView, float alpha) override;
};

template <>
struct FieldCodec<ImageType> {
    static void read(const Json& j, ImageType& v, LoadContext& c);
};
template <>
struct FieldCodec<FillMethod> {
    static void read(const Json& j, FillMethod& v, LoadContext& c);
};

}  // namespace zv

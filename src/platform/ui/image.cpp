/*
 * Turns an image's settings into textured quads or triangles for the draw context. drawGraphic
 * first settles the colour and the covered rectangle, then takes one path: nine quads for a sliced
 * sprite with a border, one quad for a plain or straight fill, or a triangle fan for a radial
 * fill. Positions are worked out in the element's own space, with y up and the origin at the
 * pivot, and go through toView only when vertices are made. Texture v runs down, so each path
 * pairs the lower y with the larger v.
 */
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_enum.hpp"

namespace zv {

namespace {

// Texture coordinates of the sprite's rectangle: left, right, top, bottom (v down).
struct Uv {
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
};

Uv spriteUv(const Sprite& s) {
    // The default covers the whole texture, and the width test keeps an empty texture out of the
    // divisions below. A sprite at x 64, 64 wide, in a 256 wide texture gets u from 0.25 to 0.5.
    if (!s.valid() || s.texture().width() == 0) return {};
    PixelRect r = s.rect();
    const float tw = static_cast<float>(s.texture().width()), th = static_cast<float>(s.texture().height());
    return {static_cast<float>(r.x) / tw, static_cast<float>(r.x + r.width) / tw,
            static_cast<float>(r.y) / th, static_cast<float>(r.y + r.height) / th};
}

const Texture& textureOf(const Sprite& s) {
    // The empty texture is static because a reference to it is returned and must outlive the call.
    static const Texture none;
    return s.valid() ? s.texture() : none;
}

// One upright quad of the element's space, with texture coordinates at its corners.
void drawLocalQuad(DrawContext& ctx, const Texture& tex, const Affine2& toView, Color color, float x0,
                   float y0, float x1, float y1, float u0, float u1, float vTop, float vBottom) {
    // Empty or inverted quads are dropped, so a sliced sprite with no border on one side simply
    // loses that row or column.
    if (x1 <= x0 || y1 <= y0) return;
    ctx.drawQuad(tex, {Vertex{toView.apply({x0, y0}), color, {u0, vBottom}},
                       Vertex{toView.apply({x1, y0}), color, {u1, vBottom}},
                       Vertex{toView.apply({x1, y1}), color, {u1, vTop}},
                       Vertex{toView.apply({x0, y1}), color, {u0, vTop}}});
}

// The point where the ray from the centre of the square [-1, 1]² at `angle` (radians) leaves it.
Vec2 onSquare(float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    // Dividing by the larger part puts that coordinate on an edge: 45 degrees gives (1, 1), 30
    // degrees about (1, 0.58). It is at least 0.7, so never zero.
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}

}  // namespace

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite.valid()) return;
    PixelRect r = sprite.rect();
    rt->setSize({static_cast<float>(r.width), static_cast<float>(r.height)});
}

UiRect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    UiRect r = rt->rect();
    // Sliced images are left out because their borders already keep their size while the middle
    // stretches.
    if (preserveAspect && type != ImageType::Sliced && sprite.valid() && r.width > 0 && r.height > 0) {
        const PixelRect pr = sprite.rect();
        if (pr.width > 0 && pr.height > 0) {
            const float spriteRatio = static_cast<float>(pr.width) / static_cast<float>(pr.height);
            const float rectRatio = r.width / r.height;
            // Shrink the long side; the pivot keeps its place in the rectangle.
            if (spriteRatio > rectRatio) {
                const float h = r.width / spriteRatio;
                r.y += (r.height - h) * rt->pivot.y;
                r.height = h;
            } else {
                // A square sprite in a 200 by 100 rectangle gets w = 100; with a pivot of 0.5, x
                // moves from -100 to -50, so the origin stays at the pivot.
                const float w = r.height * spriteRatio;
                r.x += (r.width - w) * rt->pivot.x;
                r.width = w;
            }
        }
    }
    return r;
}

void Image::drawGraphic(DrawContext& ctx, const Affine2& toView, float alpha) {
    const Color c = drawColor(alpha);
    if (c.a <= 0) return;
    const UiRect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    const Texture& tex = textureOf(sprite);
    const Uv uv = spriteUv(sprite);

    if (type == ImageType::Sliced && sprite.valid() && sprite.hasBorder()) {
        auto b = sprite.border();  // left, top, right, bottom in sprite pixels
        // Canvas units per border pixel; the lower bound keeps a zero multiplier from dividing by
        // zero.
        const float k = 1.0f / std::max(1e-3f, pixelsPerUnitMultiplier);
        const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        // Corners shrink together when the rectangle is smaller than two borders.
        const float fx = std::min(1.0f, r.width / std::max(1e-3f, (b[0] + b[2]) * k));
        // Each axis has its own factor, at most 1. In a rectangle 30 units wide, two borders of 20
        // units give fx = 0.75, so both shrink to 15 and meet without overlapping.
        const float fy = std::min(1.0f, r.height / std::max(1e-3f, (b[1] + b[3]) * k));
        const float xs[4] = {r.x, r.x + b[0] * k * fx, r.x + r.width - b[2] * k * fx, r.x + r.width};
        // Rows run from the bottom up, so the bottom border b[3] comes before the top border b[1].
        const float ys[4] = {r.y, r.y + b[3] * k * fy, r.y + r.height - b[1] * k * fy, r.y + r.height};
        // Texture cuts use the full border, without k or the shrink factor, so small corners are
        // squeezed rather than cropped.
        const float us[4] = {uv.u0, uv.u0 + b[0] / tw, uv.u1 - b[2] / tw, uv.u1};
        const float vs[4] = {uv.vBottom, uv.vBottom - b[3] / th, uv.vTop + b[1] / th,
                             uv.vTop};  // bottom to top
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                drawLocalQuad(ctx, tex, toView, c, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[i + 1],
                              vs[j + 1], vs[j]);
        return;
    }
    // A sliced image without a sprite or a border also ends here, stretched as one quad.
    if (type != ImageType::Filled) {
        drawLocalQuad(ctx, tex, toView, c, r.x, r.y, r.x + r.width, r.y + r.height, uv.u0, uv.u1, uv.vTop,
                      uv.vBottom);
        return;
    }

    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
        // The texture is cut by the same share as the rectangle, so the picture is uncovered, not
        // squeezed. With amount 0.25 and origin 1, a width of 100 shows its right 25 units with
        // the last quarter of u.
        const float w = r.width * amount, du = (uv.u1 - uv.u0) * amount;
        if (fillOrigin == 1)
            drawLocalQuad(ctx, tex, toView, c, r.x + r.width - w, r.y, r.x + r.width, r.y + r.height,
                          uv.u1 - du, uv.u1, uv.vTop, uv.vBottom);
        else
            drawLocalQuad(ctx, tex, toView, c, r.x, r.y, r.x + w, r.y + r.height, uv.u0, uv.u0 + du, uv.vTop,
                          uv.vBottom);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * amount, dv = (uv.vBottom - uv.vTop) * amount;
        if (fillOrigin == 1)
            drawLocalQuad(ctx, tex, toView, c, r.x, r.y + r.height - h, r.x + r.width, r.y + r.height, uv.u0,
                          uv.u1, uv.vTop, uv.vTop + dv);
        else
            drawLocalQuad(ctx, tex, toView, c, r.x, r.y, r.x + r.width, r.y + h, uv.u0, uv.u1,
                          uv.vBottom - dv, uv.vBottom);
        return;
    }

    // Radial: a fan from the centre over the rectangle's outline, measured on the unit square so
    // that a fill of a quarter covers a quarter of the picture whatever the rectangle's proportions.
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    // The clamp keeps an origin from a scene file inside the table.
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so clockwise is negative. A quarter from the top runs
    // from 90 degrees to 0. The sweep can't be zero, since an amount of 0 has already returned,
    // and the divisions below rely on that.
    const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // The corners inside the sweep, in sweep order, keep the outline exact.
    for (int q = -8; q <= 8; ++q) {
        const float corner = kPi / 4 + q * kPi / 2;
        // The corner's place as a share of the sweep, valid for both directions. In that quarter,
        // the corner at 45 degrees gives 0.5 and is kept; corners at either end are dropped
        // because they would only add empty triangles.
        const float rel = (corner - start) / sweep;
        if (rel > 1e-6f && rel < 1 - 1e-6f) angles.push_back(corner);
    }
    // The loop found corners by rising angle, but a clockwise sweep needs them falling. The start
    // stays first, and the end is added after sorting.
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.push_back(start + sweep);

    const Vec2 centre = r.center(), half = r.size() * 0.5f;
    // One point of the square gives both position and texture coordinates, so the picture stays in
    // place as the fill grows: (-1, -1) is the bottom left corner with u0 and vBottom.
    auto vertexAt = [&](Vec2 q) {
        Vec2 local{centre.x + q.x * half.x, centre.y + q.y * half.y};
        Vec2 t{uv.u0 + (q.x + 1) * 0.5f * (uv.u1 - uv.u0),
               uv.vBottom + (q.y + 1) * 0.5f * (uv.vTop - uv.vBottom)};
        return Vertex{toView.apply(local), c, t};
    };
    std::vector<Vertex> verts{vertexAt({0, 0})};
    std::vector<int> idx;
    for (float a : angles) verts.push_back(vertexAt(onSquare(a)));
    // Vertex 0 is the centre, and each neighbouring pair of outline points closes a triangle. A
    // full circle from the top has six outline points and so five triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    ctx.drawTriangles(tex, verts, idx);
}

void FieldCodec<ImageType>::read(const Json& j, ImageType& v, LoadContext& c) {
    readUiEnum(j, v,
               {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}},
               c);
}

void FieldCodec<FillMethod>::read(const Json& j, FillMethod& v, LoadContext& c) {
    readUiEnum(j, v,
               {{"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial360", FillMethod::Radial360}},
               c);
}

ZV_COMPONENT(Image, f) {
    // Binds color and raycastTarget; tint stays out, as code sets it at run time.
    Graphic::addFields(f);
    f.field("sprite", &Image::sprite);
    // "type" names the component in scene files, so the image type is "imageType" there.
    f.field("imageType", &Image::type);
    f.field("fillMethod", &Image::fillMethod);
    f.field("fillAmount", &Image::fillAmount);
    f.field("fillOrigin", &Image::fillOrigin);
    f.field("fillClockwise", &Image::fillClockwise);
    f.field("preserveAspect", &Image::preserveAspect);
    f.field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

}  // namespace zv

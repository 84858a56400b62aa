#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.hpp"

namespace zv {

void SpriteRenderer::draw(DrawContext& ctx) {
    if (!sprite.valid() || color.a <= 0) return;
    const Affine2 toView = ctx.worldToView() * transform().localToWorld();
    if (drawMode == SpriteDrawMode::Simple) {
        ctx.drawSprite(sprite, toView, color, flipX, flipY);
        return;
    }
    // Tiled: whole pictures from the bottom-left corner of the area, as many as fit best along each
    // axis, each stretched a little so that the last row and column are whole too (a picture cut at
    // a fraction of its size shows a thin sliced sliver at the edge).
    const Vec2 picture = sprite.size();
    if (picture.x <= 0 || picture.y <= 0 || size.x <= 0 || size.y <= 0) return;
    const int cols = std::clamp(static_cast<int>(std::lround(size.x / picture.x)), 1, 4096);
    const int rows = std::clamp(static_cast<int>(std::lround(size.y / picture.y)), 1, 4096);
    const Vec2 tile{size.x / static_cast<float>(cols), size.y / static_cast<float>(rows)};
    const PixelRect r = sprite.rect();
    const float tw = static_cast<float>(sprite.texture().width()),
                th = static_cast<float>(sprite.texture().height());
    const float u0 = static_cast<float>(r.x) / tw, u1 = static_cast<float>(r.x + r.width) / tw;
    const float vTop = static_cast<float>(r.y) / th, vBottom = static_cast<float>(r.y + r.height) / th;
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    for (int j = 0; j < rows; ++j) {
        // The last edge is the area's own, so rounding leaves no seam.
        float y0 = -size.y * 0.5f + static_cast<float>(j) * tile.y,
              y1 = j + 1 == rows ? size.y * 0.5f : y0 + tile.y;
        for (int i = 0; i < cols; ++i) {
            float x0 = -size.x * 0.5f + static_cast<float>(i) * tile.x,
                  x1 = i + 1 == cols ? size.x * 0.5f : x0 + tile.x;
            ctx.drawQuad(sprite.texture(), {Vertex{toView.apply({sx * x0, sy * y0}), color, {u0, vBottom}},
                                            Vertex{toView.apply({sx * x1, sy * y0}), color, {u1, vBottom}},
                                            Vertex{toView.apply({sx * x1, sy * y1}), color, {u1, vTop}},
                                            Vertex{toView.apply({sx * x0, sy * y1}), color, {u0, vTop}}});
        }
    }
}

namespace {
// The corners of the renderer's area transformed to world space, as an upright box.
std::pair<Vec2, Vec2> worldBox(const SpriteRenderer& r) {
    const bool tiled = r.drawMode == SpriteDrawMode::Tiled;
    Vec2 mn = tiled ? r.size * -0.5f : r.sprite.boundsMin();
    Vec2 mx = tiled ? r.size * 0.5f : r.sprite.boundsMax();
    const Affine2 m = r.transform().localToWorld();
    Vec2 a = m.apply(mn), b = m.apply(mx), c = m.apply({mn.x, mx.y}), d = m.apply({mx.x, mn.y});
    return {{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y})},
            {std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})}};
}
}  // namespace

Vec2 SpriteRenderer::boundsMin() const {
    return worldBox(*this).first;
}
Vec2 SpriteRenderer::boundsMax() const {
    return worldBox(*this).second;
}

ZV_COMPONENT(SpriteRenderer, f) {
    Drawable::addFields(f);
    f.field("sprite", &SpriteRenderer::sprite);
    f.field("color", &SpriteRenderer::color);
    f.field("flipX", &SpriteRenderer::flipX);
    f.field("flipY", &SpriteRenderer::flipY);
    f.field("size", &SpriteRenderer::size);
    f.custom("drawMode", [](SpriteRenderer& r, const Json& j, LoadContext& c) {
        if (j == "simple" || j == 0)
            r.drawMode = SpriteDrawMode::Simple;
        else if (j == "tiled" || j == 1)
            r.drawMode = SpriteDrawMode::Tiled;
        else
            c.fail("expected \"simple\" or \"tiled\", found " + excerpt(j));
    });
}

}  // namespace zv

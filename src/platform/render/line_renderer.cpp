/*
 * Turns a polyline into a band of textured triangles. draw() brings the points into world space,
 * derives a width and a colour for each from the length walked so far, and has buildStrip() place
 * the band's edges; drawStrip() then cuts the band where the texture repeats and submits it. The
 * strip passed between them is a flat list of vertex pairs, so point i owns entries 2i and 2i + 1.
 */
#include "platform/render/line_renderer.hpp"

#include <cmath>

#include "platform/engine/object.hpp"
#include "platform/render/strip.hpp"

namespace zv {

void drawStrip(DrawContext& ctx, const Texture& texture, const std::vector<Vertex>& strip) {
    const size_t points = strip.size() / 2;
    if (points < 2) return;
    // Both buffers keep their capacity between calls, so a line redrawn each frame need not
    // allocate them anew; they must be cleared first because they still hold the last strip.
    static thread_local std::vector<Vertex> verts;
    static thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    auto mix = [](const Vertex& a, const Vertex& b, float t) {
        return Vertex{lerp(a.position, b.position, t), lerp(a.color, b.color, t), lerp(a.uv, b.uv, t)};
    };
    auto quad = [&](Vertex l0, Vertex r0, Vertex l1, Vertex r1) {
        int base = static_cast<int>(verts.size());
        // The corners are stored going round the quad, so both triangles share the diagonal from
        // l0 to r1.
        verts.insert(verts.end(), {l0, r0, r1, l1});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const bool repeat = texture.valid();
    for (size_t i = 0; i + 1 < points; ++i) {
        const Vertex &l0 = strip[2 * i], &r0 = strip[2 * i + 1], &l1 = strip[2 * i + 2],
                     &r1 = strip[2 * i + 3];
        float ua = l0.uv.x, ub = l1.uv.x;
        // Without a texture u has no effect, and a segment that stays inside one repeat needs no
        // cut.
        if (!repeat || (ua >= 0 && ub <= 1 && ua <= ub)) {
            quad(l0, r0, l1, r1);
            continue;
        }
        // Cut the segment where u crosses a whole number; each piece shows u in [0, 1].
        float lo = std::min(ua, ub), hi = std::max(ua, ub);
        // The cuts below divide by ub - ua, so a segment with almost constant u is only shifted
        // into the first repeat as a whole.
        if (hi - lo < 1e-6f) {
            float cell = std::floor(lo);
            Vertex a = l0, b = r0, c = l1, d = r1;
            for (Vertex* v : {&a, &b, &c, &d}) v->uv.x -= cell;
            quad(a, b, c, d);
            continue;
        }
        std::vector<float> cuts{0.0f};
        // Each cut is the fraction of the segment at which u reaches the whole number k. For u
        // from 0.5 to 2.25 the cuts fall at 0.5 / 1.75 = 0.29 and 1.5 / 1.75 = 0.86, giving pieces
        // that show 0.5 to 1, 0 to 1 and 0 to 0.25. The size limit bounds the work, and also ends
        // the loop when k is so large that adding 1 no longer changes a float.
        for (float k = std::floor(lo) + 1; k < hi && cuts.size() < 4096; k += 1)
            cuts.push_back((k - ua) / (ub - ua));
        cuts.push_back(1.0f);
        // When u falls along the segment, rising k gives falling fractions, so they need sorting
        // before they are paired up.
        std::sort(cuts.begin(), cuts.end());
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            float t0 = cuts[c], t1 = cuts[c + 1];
            if (t1 - t0 < 1e-6f) continue;
            Vertex a = mix(l0, l1, t0), b = mix(r0, r1, t0), e = mix(l0, l1, t1), f = mix(r0, r1, t1);
            // The ends of a piece lie on whole numbers, where rounding could pick the neighbouring
            // repeat; the middle is clearly inside the right one.
            float cell = std::floor((a.uv.x + e.uv.x) * 0.5f);
            for (Vertex* v : {&a, &b, &e, &f}) v->uv.x -= cell;
            quad(a, b, e, f);
        }
    }
    ctx.drawTriangles(texture, verts, idx);
}

void LineRenderer::buildStrip(const std::vector<Vec2>& points, const std::vector<float>& widths,
                              const std::vector<Color>& colors, float uScale, float vScale,
                              std::vector<Vertex>& out) {
    out.clear();
    const size_t n = points.size();
    if (n < 2) return;
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += distance(points[i - 1], points[i]);
    float along = 0;
    // drawStrip() cuts repeats along u only, so v is held within a single picture.
    const float v0 = 0.0f, v1 = std::clamp(vScale, 0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += distance(points[i - 1], points[i]);
        // The side direction at a point: the mean of its two segments' normals.
        Vec2 dir;
        // Unit vectors are added so that a long segment does not outweigh a short one. At a
        // right-angle turn from +x to +y the normal is (-0.71, 0.71); the offset is not lengthened
        // for the bend, so the band narrows there to about 0.71 of its width.
        if (i > 0) dir += (points[i] - points[i - 1]).normalized();
        if (i + 1 < n) dir += (points[i + 1] - points[i]).normalized();
        dir = dir.normalized();
        Vec2 normal{-dir.y, dir.x};
        // Halved because the offset is applied to both sides. A point without a width pinches the
        // band to nothing, and one without a colour is white.
        float w = (i < widths.size() ? widths[i] : 0.0f) * 0.5f;
        Color c = i < colors.size() ? colors[i] : Color::white();
        // The total is zero when all points coincide, and u then stays 0 instead of dividing by
        // it.
        float u = total > 0 ? along / total * uScale : 0.0f;
        out.push_back({points[i] + normal * w, c, {u, v0}});
        out.push_back({points[i] - normal * w, c, {u, v1}});
    }
}

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line; otherwise the points that still fit keep their positions.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::setPositions(const std::vector<Vec3>& positions) {
    positions_ = positions;
}

void LineRenderer::draw(DrawContext& ctx) {
    const size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vec2> pts(n);
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    // Local points are mapped before any length is measured, so the object's scale stretches the
    // line but not its width.
    const Affine2 local = useWorldSpace ? Affine2{} : transform().localToWorld();
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        pts[i] = local.apply(positions_[i].xy());
        if (i > 0) total += distance(pts[i - 1], pts[i]);
    }
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += distance(pts[i - 1], pts[i]);
        // Going by length rather than by index keeps the taper even when points are unevenly
        // spaced: points at x = 0, 1 and 4 get t = 0, 0.25 and 1, so widths from 0.2 to 1.0 give
        // 0.4 at the middle one.
        float t = total > 0 ? along / total : 0.0f;
        widths[i] = lerp(startWidth, endWidth, t);
        colors[i] = lerp(startColor, endColor, t);
    }
    std::vector<Vertex> strip;
    buildStrip(pts, widths, colors, textureScale.x, textureScale.y, strip);
    const Affine2& toView = ctx.worldToView();
    // The finished band is mapped, not the bare points, so its width scales with the camera too.
    for (Vertex& v : strip) v.position = toView.apply(v.position);
    drawStrip(ctx, texture, strip);
}

// LineRenderer befriends this struct, which is what lets `positions` bind to the private
// positions_.
struct LineRendererFields {
    static void describe(Fields<LineRenderer>& f) {
        Drawable::addFields(f);
        f.field("startWidth", &LineRenderer::startWidth);
        f.field("endWidth", &LineRenderer::endWidth);
        f.field("startColor", &LineRenderer::startColor);
        f.field("endColor", &LineRenderer::endColor);
        f.field("useWorldSpace", &LineRenderer::useWorldSpace);
        f.field("texture", &LineRenderer::texture);
        f.field("textureScale", &LineRenderer::textureScale);
        f.custom("color", [](LineRenderer& r, const Json& j, LoadContext& c) {
            Color col;
            FieldCodec<Color>::read(j, col, c);
            r.setColor(col);
        });
        f.custom("positionCount", [](LineRenderer& r, const Json& j, LoadContext& c) {
            int n = 0;
            FieldCodec<int>::read(j, n, c);
            if (n < 0) c.fail("positionCount must not be negative");
            r.setPositionCount(n);
        });
        f.field("positions", &LineRenderer::positions_);
    }
};

ZV_COMPONENT(LineRenderer, f) {
    LineRendererFields::describe(f);
}

}  // namespace zv

/*
 * Records where a moving object has been and draws the path as a tapering, fading strip.
 * lateUpdate() drops expired points and then adds the current position, so points_ stays in order
 * of birth, oldest first; draw() reads that deque, turns each point's age into a width and a tint,
 * and adds the object's position as a last, unrecorded point.
 */
#include "platform/render/trail_renderer.hpp"

#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/strip.hpp"

namespace zv {

void TrailRenderer::onEnable() {
    // A trail switched on starts at the object, not at where it was last seen.
    points_.clear();
    Drawable::onEnable();
}

void TrailRenderer::lateUpdate() {
    // Expiry runs before the emitting check, so a trail switched off still shortens until it is
    // gone.
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (!emitting) return;
    Vec2 here = transform().position().xy();
    // The distance is taken from the last recorded point, not the last frame, so slow movement
    // adds up to a new point.
    if (points_.empty() || distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::draw(DrawContext& ctx) {
    // A zero time would divide by zero in the age below.
    if (points_.empty() || time <= 0) return;
    const float now = Time::time();
    std::vector<Vec2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto add = [&](Vec2 p, float born) {
        // With time 0.5, a point born 0.1 s ago has age 0.2, so widths 0.2 to 0 give 0.16.
        float age = std::clamp((now - born) / time, 0.0f, 1.0f);
        pts.push_back(p);
        widths.push_back(lerp(startWidth, endWidth, age));
        colors.push_back(lerp(startColor, endColor, age));
    };
    for (const Point& p : points_) add(p.position, p.born);
    Vec2 head = transform().position().xy();
    // Closes the gap to the object, which may be up to minVertexDistance; the threshold avoids a
    // segment of no length.
    if (emitting && distance(points_.back().position, head) > 1e-4f) add(head, now);
    if (pts.size() < 2) return;
    std::vector<Vertex> strip;
    LineRenderer::buildStrip(pts, widths, colors, 1.0f, 1.0f, strip);
    // The strip is built in world units and mapped afterwards, so its width scales with the view.
    const Affine2& toView = ctx.worldToView();
    for (Vertex& v : strip) v.position = toView.apply(v.position);
    drawStrip(ctx, texture, strip);
}

ZV_COMPONENT(TrailRenderer, f) {
    Drawable::addFields(f);
    f.field("time", &TrailRenderer::time);
    f.field("startWidth", &TrailRenderer::startWidth);
    f.field("endWidth", &TrailRenderer::endWidth);
    f.field("startColor", &TrailRenderer::startColor);
    f.field("endColor", &TrailRenderer::endColor);
    f.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    f.field("emitting", &TrailRenderer::emitting);
    f.field("texture", &TrailRenderer::texture);
}

}  // namespace zv

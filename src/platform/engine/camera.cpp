/*
 * Picks the camera to view through and converts points between pixels, viewport fractions and
 * world units. World and screen conversions both go by way of the viewport, so the formulas for
 * the view's size and centre stand in one pair of methods. Only the camera's position counts, not
 * its rotation.
 */
#include "platform/engine/camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zv {

namespace {
int g_width = 1920;
int g_height = 1080;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::setSize(int width, int height) {
    // Sizes below 1 become 1, so the divisions by width and height stay defined.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    // cameras() has just dropped expired handles, so get() needs no null check here.
    for (const Handle<Camera>& h : Engine::current().cameras()) {
        Camera* c = h.get();
        if (!c->enabled() || c->object().isDestroyPending() || !c->object().activeInHierarchy()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vec2 Camera::viewSize() const { return {2.0f * orthographicSize * aspect(), 2.0f * orthographicSize}; }

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    Vec3 c = transform().position();
    Vec2 size = viewSize();
    return {c.x + (vp.x - 0.5f) * size.x, c.y + (vp.y - 0.5f) * size.y, c.z + vp.z};
}

// Divides by the view size, so orthographicSize must not be 0.
Vec3 Camera::worldToViewportPoint(Vec3 w) const {
    Vec3 c = transform().position();
    Vec2 size = viewSize();
    return {(w.x - c.x) / size.x + 0.5f, (w.y - c.y) / size.y + 0.5f, w.z - c.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }
Vec3 Camera::worldToScreenPoint(Vec3 w) const { return viewportToScreenPoint(worldToViewportPoint(w)); }

ZV_COMPONENT(Camera, f) {
    f.field("orthographicSize", &Camera::orthographicSize);
    f.field("backgroundColor", &Camera::backgroundColor);
    f.field("depth", &Camera::depth);
}

}  // namespace zv

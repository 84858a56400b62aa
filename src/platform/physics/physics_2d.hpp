#pragma once
// World-wide physics settings and queries of the current engine's physics world. Queries see the
// colliders as they stand now (ones enabled or resized this frame included). Layers are the
// objects' `layer()` indices, 0 … 31; a layer mask has bit 1 << layer set for each layer it takes.

#include <vector>

#include "platform/engine/math.hpp"

namespace zv {

class Collider2D;

/// Every layer.
inline constexpr unsigned kAllLayers = 0xffffffffu;

/// The first collider a ray hits.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< null when nothing was hit
    Vec2 point{};                    ///< where the ray enters the collider
    Vec2 normal{};                   ///< the surface normal there
    float distance = 0;              ///< from the ray's origin to `point`
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    /// The physics step length: 0.02 s of game time.
    static constexpr float kStepLength = 0.02f;

    // Settings
    static Vec2 gravity();                             ///< world gravity, units/s² (default (0, −9.81))
    static void setGravity(Vec2 gravity);              ///< sets the world gravity
    static float stepLength() { return kStepLength; }  ///< the physics step, seconds
    /// Makes layers `a` and `b` pass through each other (or collide again).
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    /// True while layers `a` and `b` pass through each other.
    static bool getIgnoreLayerCollision(int a, int b);

    // Queries (trigger areas included)
    /// A collider whose shape contains `point`, or null. With several, a solid one is preferred.
    static Collider2D* overlapPoint(Vec2 point, unsigned layerMask = kAllLayers);
    /// A collider overlapping the circle, or null.
    static Collider2D* overlapCircle(Vec2 center, float radius, unsigned layerMask = kAllLayers);
    /// Every collider overlapping the circle, each once.
    static std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                                     unsigned layerMask = kAllLayers);
    /// The first collider along the ray from `origin` in `direction` within `distance`.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                unsigned layerMask = kAllLayers);
};

}  // namespace zv

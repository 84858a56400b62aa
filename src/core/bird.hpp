#pragma once
// A ball of the level: waits as a kinematic body with a large grab circle, flies as a dynamic body
// with its normal circle and trail once the slingshot throws it, and removes itself when it rests,
// has flown too long or leaves the level to the right.

#include "core/global.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace zv {
class Rigidbody2D;
class CircleCollider2D;
class TrailRenderer;
class AudioSource;
}  // namespace zv

namespace zorvane {

class Bird : public zv::Component {
public:
    BirdState birdState = BirdState::BeforeThrown;  ///< BeforeThrown until thrown, then Thrown
    zv::Handle<zv::Rigidbody2D> myBody;             ///< the ball's body (cached when created)
    zv::Handle<zv::CircleCollider2D> myCollider;    ///< the ball's circle (cached when created)
    zv::Handle<zv::TrailRenderer> lineRenderer;     ///< the trail behind the flying ball
    zv::Handle<zv::AudioSource> audioSource;        ///< the ball's own throw sound
    float orthoCurr = 0;                            ///< the camera's orthographic size last seen
    zv::Vec3 posOrg;                                ///< the ball's viewport position on its first frame
    int ballCollsionCount = 0;                      ///< contacts with anything but floor, bottles, walls
    int groundCollisionCount = 0;                   ///< contacts with the floor

    /// Seconds a settled ball stays before it is removed.
    static constexpr float kRestDelay = 3.0f;
    /// The longest flight: 7 s, 9.5 s on levels 118 and 223.
    static float flightLimit(int level);

    /// Called by the slingshot just before it sets the launch velocity.
    void OnThrow();

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const zv::Collision2D& collision) override;

private:
    void startRestCountdown();
    void startFlightLimit();
};

}  // namespace zorvane

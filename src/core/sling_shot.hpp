#pragma once
// The slingshot: holds the loaded ball, lets the player grab it and pull it back within 1.5 units
// while the bands, the pouch and the trajectory preview follow, and throws it on release with a
// velocity of throwSpeed × pull distance × offset to the rest point (speed grows with the square
// of the pull). The level controller disables it between turns; disabled, it ignores all input.

#include <functional>
#include <vector>

#include "core/global.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"

namespace zv {
class LineRenderer;
class Animator;
}  // namespace zv

namespace zorvane {

class SlingShot : public zv::Component {
  public:
    /// The throw event's callback: no arguments, no result.
    using BirdThrown = std::function<void()>;

    // Set in the scene.
    zv::Handle<zv::Object> leftSlingShootOrigin;   ///< left fork tip, where band 1 is tied
    zv::Handle<zv::Object> rightSlingShootOrigin;  ///< right fork tip, where band 2 is tied
    zv::Handle<zv::Object> leftOrgin2;  ///< point behind the pouch; band ends are pushed away from it
    zv::Handle<zv::LineRenderer> slingShootLineRenderer1;  ///< left band, 2 points
    zv::Handle<zv::LineRenderer> slingShootLineRenderer2;  ///< right band, 2 points
    zv::Handle<zv::LineRenderer> slingBeltRenderer;        ///< the pouch, 2 points
    zv::Handle<zv::LineRenderer> trajectoryLineRenderer;   ///< the preview drawn as a line
    zv::Handle<zv::Object> birdWaitPosition;               ///< where the loaded ball rests
    float throwSpeed = 1.0f;                               ///< launch strength factor
    zv::Handle<zv::Animator> animator;  ///< the body's animation, integer parameter "Action"
    zv::Prefab _dot;                    ///< one preview dot (dot mode)
    bool oldLine = true;                ///< preview as a line (true) or as dots

    // Set by the hand-over and while running.
    zv::Handle<zv::Object> birdToThrow;  ///< the loaded ball
    SlingshotState slingShootState = SlingshotState::Idle;
    zv::Vec3 slingShootMiddleVector;            ///< midpoint of the fork tips, z 0: the rest point
    double timeSinceThrown = 0;                 ///< game time of the last release
    float startX = 0;                           ///< ball x at the last touch-down
    bool moveLeft = false;                      ///< the ball is (or was last) left of startX
    bool moveRight = false;                     ///< the ball is (or was last) right of startX
    bool userReady = false;                     ///< a touch-down has happened (enables the tilt)
    bool ribbonPullSoundPlayed = false;         ///< the pull sound has played in this pull
    zv::Vec2 segVelocity;                       ///< launch velocity of the current pull
    float _interval = 0.7f;                     ///< time spacing factor of the preview points
    float scaleDecreaseRate = 0.01f;            ///< size step between successive dots
    std::vector<zv::Handle<zv::Object>> spots;  ///< the preview dots of this pull
    bool created = false;                       ///< the dots exist
    std::vector<zv::Handle<zv::Object>> objs;   ///< the release effect's objects

    // Aiming without a mouse: the arrow keys, the D-pad or the left stick move the pull offset
    // from the rest point, Return, Space or the south button releases. The ball goes through the
    // same states, the same placement and the same launch as with the pointer.
    float keyAimSpeed = 1.5f;       ///< world units per second of game time at full deflection
    float keyAimFineFactor = 0.2f;  ///< speed factor while Shift or a trigger is held
    bool keyPull = false;           ///< the current pull is driven by keys or the pad
    zv::Vec2 keyAimOffset;          ///< the keys' pull offset from the rest point (length <= 1.5)

    /// Points of the trajectory preview.
    static constexpr int kPreviewPoints = 25;
    /// The farthest the ball can be pulled from the rest point, world units.
    static constexpr float kMaxPull = 1.5f;
    static constexpr float kTiltPerUnit = 15.0f;  ///< body tilt, degrees per unit the ball is left of startX

    /// Subscribes to the throw event; returns an id for `removeBirdThrown`.
    int addBirdThrown(BirdThrown callback);
    /// Unsubscribes a callback added with `addBirdThrown`.
    void removeBirdThrown(int id);

    /// Enables or disables both bands and the pouch together.
    void SetSlingshotLinerenderersActive(bool active);
    /// Back to Idle with the bands re-anchored at the fork tips (a release that does not launch).
    void ResumeSlingShot();

    /// The preview's points for a ball at `ball` pulled `distance` from the rest point.
    std::vector<zv::Vec2> trajectoryPoints(zv::Vec2 ball, float distance) const;

    void awake() override;
    void update() override;

  private:
    void idleStep();
    void pullingStep();
    bool keysMayGrab() const;
    void startKeyPull();
    void keyPullStep();
    void placeBall(zv::Vec3 pointer);
    void release();
    void drawBands();
    /// Where `tip` stands when the body is tilted by `tilt` degrees.
    zv::Vec2 tipAtTilt(const zv::Object& tip, float tilt);
    void drawTrajectory(float distance);
    void throwBird(float distance);
    void playReleaseEffect();
    void destroyDots();
    zv::Routine resetAnimator();

    std::vector<std::pair<int, BirdThrown>> birdThrown_;
    int nextSubscription_ = 1;
};

}  // namespace zorvane

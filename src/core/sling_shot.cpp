/*
 * Runs a throw as a small state machine: update() dispatches on slingShootState, idleStep() begins
 * a pull by pointer or keys, pullingStep() moves the ball, and release() either launches it or
 * goes back to Idle. Pointer and key pulls meet in placeBall(), which limits the pull and redraws
 * the preview, so both end in the same release(). Pull and launch are measured from
 * slingShootMiddleVector, which awake() fills through ResumeSlingShot() before the first update.
 * The helpers for a running pull use birdToThrow without testing it, because their callers have
 * done so.
 */
#include "core/sling_shot.hpp"

#include <cmath>
#include <numbers>

#include "core/bird.hpp"
#include "core/bird_animations.hpp"
#include "core/broken_fragments.hpp"
#include "core/game_manager.hpp"
#include "core/level_sounds.hpp"
#include "monetization/shop_script.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/focus_navigator.hpp"

namespace zorvane {

// The quoted names are what the fields are registered under, so a member can be renamed in C++ as
// long as its string stays. State that lives only during play, such as startX or keyPull, is not
// registered.
ZV_COMPONENT(SlingShot, f) {
    f.field("leftSlingShootOrigin", &SlingShot::leftSlingShootOrigin);
    f.field("rightSlingShootOrigin", &SlingShot::rightSlingShootOrigin);
    f.field("leftOrgin2", &SlingShot::leftOrgin2);
    f.field("slingShootLineRenderer1", &SlingShot::slingShootLineRenderer1);
    f.field("slingShootLineRenderer2", &SlingShot::slingShootLineRenderer2);
    f.field("slingBeltRenderer", &SlingShot::slingBeltRenderer);
    f.field("trajectoryLineRenderer", &SlingShot::trajectoryLineRenderer);
    f.field("birdWaitPosition", &SlingShot::birdWaitPosition);
    f.field("throwSpeed", &SlingShot::throwSpeed);
    f.field("animator", &SlingShot::animator);
    f.field("_dot", &SlingShot::_dot);
    f.field("oldLine", &SlingShot::oldLine);
    f.field("birdToThrow", &SlingShot::birdToThrow);
    f.field("_interval", &SlingShot::_interval);
    f.field("scaleDecreaseRate", &SlingShot::scaleDecreaseRate);
    f.field("keyAimSpeed", &SlingShot::keyAimSpeed);
    f.field("keyAimFineFactor", &SlingShot::keyAimFineFactor);
}

namespace {

zv::Vec3 flat(zv::Vec3 p) {
    return {p.x, p.y, 0.0f};
}

// The pointer in world coordinates, z 0.
zv::Vec3 pointerInWorld() {
    zv::Camera* cam = zv::Camera::main();
    // Without a main camera the pointer reads as the world origin.
    if (!cam) return {};
    zv::Vec2 m = zv::Input::mousePosition();
    return flat(cam->screenToWorldPoint({m.x, m.y, 0.0f}));
}

// The aiming direction of the arrow keys, the D-pad and the left stick, each axis -1 … 1.
zv::Vec2 aimInput() {
    using zv::Input;
    using zv::Key;
    using zv::PadButton;
    // The stick is read first and keys or D-pad then overwrite its axis with a full -1 or 1. With
    // opposite keys held the later test wins: Right beats Left and Up beats Down.
    zv::Vec2 d{zv::Input::padAxis(zv::PadAxis::LeftX), zv::Input::padAxis(zv::PadAxis::LeftY)};
    if (Input::getKey(Key::Left) || Input::getPadButton(PadButton::DpadLeft)) d.x = -1;
    if (Input::getKey(Key::Right) || Input::getPadButton(PadButton::DpadRight)) d.x = 1;
    if (Input::getKey(Key::Down) || Input::getPadButton(PadButton::DpadDown)) d.y = -1;
    if (Input::getKey(Key::Up) || Input::getPadButton(PadButton::DpadUp)) d.y = 1;
    return d;
}

bool aimFine() {
    return zv::Input::getKey(zv::Key::Shift) || zv::Input::getPadButton(zv::PadButton::LeftTrigger) ||
           zv::Input::getPadButton(zv::PadButton::RightTrigger);
}

bool releasePressed() {
    return zv::Input::getKeyDown(zv::Key::Return) || zv::Input::getKeyDown(zv::Key::Space) ||
           zv::Input::getPadButtonDown(zv::PadButton::South);
}

void holdMenuKeys() {
    if (zv::FocusNavigator::exists()) zv::FocusNavigator::get().holdKeysThisFrame();
}

// The sprite to change sits on the parent of the fork tip, not on the tip itself. An invalid skin
// leaves the sprite already there untouched.
void applySkin(const zv::Handle<zv::Object>& tip, const zv::Sprite& skin) {
    if (!skin.valid() || !tip || !tip->parent()) return;
    if (auto* sr = tip->parent()->getComponent<zv::SpriteRenderer>()) sr->sprite = skin;
}

}  // namespace

// Ids count up from 1 and are not reused, so a stale id passed to removeBirdThrown() matches
// nothing and cannot remove a later subscriber.
int SlingShot::addBirdThrown(BirdThrown callback) {
    int id = nextSubscription_++;
    birdThrown_.emplace_back(id, std::move(callback));
    return id;
}

void SlingShot::removeBirdThrown(int id) {
    std::erase_if(birdThrown_, [id](const auto& s) { return s.first == id; });
}

void SlingShot::awake() {
    applySkin(leftSlingShootOrigin, ShopScript::selectedLeftSlingSprite);
    applySkin(rightSlingShootOrigin, ShopScript::selectedRightSlingSprite);
    // These counters are shared through Global rather than held by the component, so they are
    // zeroed here each time a slingshot awakes.
    Global::count = 0;
    Global::birdCount = 0;
    if (trajectoryLineRenderer) trajectoryLineRenderer->sortingLayerName = "Foreground";
    ribbonPullSoundPlayed = false;
    ResumeSlingShot();
}

// The state is reset even when a fork tip is missing, but then the bands and the rest point keep
// their previous values. Tips at (-0.4, 1.0) and (0.6, 1.2) give the rest point (0.1, 1.1, 0).
void SlingShot::ResumeSlingShot() {
    slingShootState = SlingshotState::Idle;
    keyPull = false;
    if (!leftSlingShootOrigin || !rightSlingShootOrigin) return;
    zv::Vec3 left = leftSlingShootOrigin->transform().position();
    zv::Vec3 right = rightSlingShootOrigin->transform().position();
    if (slingShootLineRenderer1) slingShootLineRenderer1->setPosition(0, left);
    if (slingShootLineRenderer2) slingShootLineRenderer2->setPosition(0, right);
    slingShootMiddleVector = {(left.x + right.x) / 2.0f, (left.y + right.y) / 2.0f, 0.0f};
}

void SlingShot::SetSlingshotLinerenderersActive(bool active) {
    for (auto* r : {slingShootLineRenderer1.get(), slingShootLineRenderer2.get(), slingBeltRenderer.get()})
        if (r) r->setEnabled(active);
}

void SlingShot::update() {
    switch (slingShootState) {
        case SlingshotState::Idle:
            idleStep();
            break;
        case SlingshotState::UserPulling:
            pullingStep();
            break;
        // After a launch update() does nothing until ResumeSlingShot() or a direct write to
        // slingShootState ends the flight.
        case SlingshotState::BirdFlying:
            break;
    }
}

// The ball is put back at its waiting place on each idle frame before input is read, so a grab
// starts from there and startX takes that x.
void SlingShot::idleStep() {
    if (birdToThrow && birdWaitPosition)
        birdToThrow->transform().setPosition(birdWaitPosition->transform().position());
    slingShootState = SlingshotState::Idle;
    deleteBrokenFragments();
    drawBands();
    // The waiting ball sits in its bands (they were switched off while the ball came up).
    if (birdToThrow) SetSlingshotLinerenderersActive(true);
    // The keys are the slingshot's while the ball could be grabbed (asked only when keys are in use).
    const zv::Vec2 aim = aimInput();
    // Holding the menu keys does not need a direction: recent key or pad use is enough, so focus
    // navigation is already held off before aiming begins.
    if ((aim != zv::Vec2{} || zv::Input::keysOrPadUsed()) && keysMayGrab()) {
        holdMenuKeys();
        if (aim != zv::Vec2{}) {
            startKeyPull();
            return;
        }
    }
    if (!zv::Input::getMouseButtonDown(0) || !birdToThrow) return;
    zv::Vec3 p = pointerInWorld();
    auto* ballCollider = birdToThrow->getComponent<zv::CircleCollider2D>();
    // A press starts a pull only if the collider found under the pointer is the ball's own. The
    // radius changed here is set back by release() when nothing is thrown.
    if (ballCollider && zv::Physics2D::overlapPoint(p.xy()) == ballCollider) {
        ballCollider->setRadius(GameVariables::BirdColliderRadiusZero);
        slingShootState = SlingshotState::UserPulling;
        keyPull = false;
    }
    // Recorded for a press that misses the ball as well. The ball is at its waiting place then, so
    // the tilt computed from startX stays neutral.
    startX = birdToThrow->transform().position().x;
    userReady = true;
}

void SlingShot::pullingStep() {
    SetSlingshotLinerenderersActive(true);
    // The sound needs a fast finger: 4 units of movement in 0.02 s is 200 per second and plays it,
    // 2 units in the same time is 100 and does not. The deltaTime test keeps the division from
    // dividing by zero.
    if (!ribbonPullSoundPlayed && zv::Input::touchCount() > 0) {
        zv::Touch t = zv::Input::getTouch(0);
        if (t.phase == zv::TouchPhase::Moved && t.deltaTime > 0 &&
            t.deltaPosition.length() / t.deltaTime > 150.0f && isSoundSwitchOn()) {
            playLevelSound(LevelSound::SlingPull, 1.5f);
            ribbonPullSoundPlayed = true;
        }
    }
    // Drawn before the ball is placed, so bands and tilt show the position left by the previous
    // step.
    drawBands();
    if (!birdToThrow) return;
    if (keyPull) return keyPullStep();
    // A released button launches from where the last placeBall() left the ball; the pointer is not
    // read again.
    if (!zv::Input::getMouseButton(0)) return release();
    placeBall(pointerInWorld());
}

bool SlingShot::keysMayGrab() const {
    // As a press on the ball would: the ball waits, its collider is on (the camera has arrived),
    // the game is not paused and no panel covers the ball.
    if (!birdToThrow || zv::Time::timeScale() <= 0) return false;
    auto* c = birdToThrow->getComponent<zv::CircleCollider2D>();
    if (!c || !c->isActiveAndEnabled()) return false;
    zv::Camera* cam = zv::Camera::main();
    if (!cam) return false;
    const zv::Vec3 s = cam->worldToScreenPoint(birdToThrow->transform().position());
    return zv::EventSystem::get().raycast({s.x, s.y}) == nullptr;
}

// Expects keysMayGrab() to have passed, which guarantees a ball. Unlike a pointer grab, which
// moves the ball from the next update on, this takes its first pulling step in the same frame.
void SlingShot::startKeyPull() {
    if (auto* c = birdToThrow->getComponent<zv::CircleCollider2D>())
        c->setRadius(GameVariables::BirdColliderRadiusZero);
    slingShootState = SlingshotState::UserPulling;
    keyPull = true;
    // The pull starts where the ball waits, so the ball does not jump.
    keyAimOffset = birdToThrow->transform().position().xy() - slingShootMiddleVector.xy();
    // The waiting place can lie farther from the rest point than a pull may reach, so the offset
    // is shortened here to keep its length within kMaxPull from the start.
    if (keyAimOffset.length() > kMaxPull) keyAimOffset = keyAimOffset.normalized() * kMaxPull;
    startX = birdToThrow->transform().position().x;
    userReady = true;
    keyPullStep();
}

void SlingShot::keyPullStep() {
    // While paused the keys belong to the pause panel; the ball stays where it is pulled to.
    if (zv::Time::timeScale() <= 0) return placeBall(slingShootMiddleVector + zv::Vec3{keyAimOffset, 0.0f});
    holdMenuKeys();
    // Release is checked before the offset moves, so the launch uses the position and preview of
    // the previous step, not a last nudge the player has not seen.
    if (releasePressed()) {
        keyPull = false;
        return release();
    }
    const zv::Vec2 dir = aimInput();
    if (dir != zv::Vec2{}) {
        const float speed = keyAimSpeed * (aimFine() ? keyAimFineFactor : 1.0f);
        // With the default values a fully held direction moves the ball 1.5 units per second, or
        // 1.5 × 0.2 = 0.3 with the fine modifier. deltaTime follows game time, so slow motion
        // slows the aiming too.
        keyAimOffset += dir * (speed * zv::Time::deltaTime());
        if (keyAimOffset.length() > kMaxPull) keyAimOffset = keyAimOffset.normalized() * kMaxPull;
        // The keys' pull is never a fast finger, but a pull should still be heard once.
        if (!ribbonPullSoundPlayed && isSoundSwitchOn()) {
            playLevelSound(LevelSound::SlingPull, 1.5f);
            ribbonPullSoundPlayed = true;
        }
    }
    placeBall(slingShootMiddleVector + zv::Vec3{keyAimOffset, 0.0f});
}

// The distance from the rest point decides between a launch and a return to waiting.
// timeSinceThrown is stamped in both cases, so it marks the last release, not the last launch.
void SlingShot::release() {
    zv::Transform& ball = birdToThrow->transform();
    timeSinceThrown = zv::Time::timeDouble();
    float d = distance(slingShootMiddleVector, ball.position());
    if (d > 0.001f) {
        SetSlingshotLinerenderersActive(false);
        if (trajectoryLineRenderer) trajectoryLineRenderer->setEnabled(false);
        // The state changes before throwBird() runs, so the throw callbacks already see
        // BirdFlying.
        slingShootState = SlingshotState::BirdFlying;
        throwBird(d);
    } else {
        // Nothing is thrown: the ball waits again, with the circle a player grabs it by.
        if (auto* c = birdToThrow->getComponent<zv::CircleCollider2D>())
            c->setRadius(GameVariables::BirdColliderRadiusBig);
        ResumeSlingShot();
    }
}

void SlingShot::placeBall(zv::Vec3 p) {
    zv::Transform& ball = birdToThrow->transform();
    zv::Vec3 pull = p - slingShootMiddleVector;
    // A point 3 units left of the rest point is pulled in along the same direction to 1.5 units
    // left; a point within 1.5 units is used as it is.
    ball.setPosition(pull.length() > kMaxPull ? slingShootMiddleVector + pull.normalized() * kMaxPull : p);
    // A pointer straight below the fork holds the ball at its waiting place. The area is the one
    // below the fork as it stands while the ball waits there: the body tilts after the ball, and
    // judged with the tilted fork the ball went back on one frame, the fork stood up on the next
    // and let it out again, so the ball flickered and a release launched or not by frame parity.
    if (leftSlingShootOrigin && rightSlingShootOrigin && birdWaitPosition) {
        const zv::Vec3 wait = birdWaitPosition->transform().position();
        const float restTilt = (startX - wait.x) * kTiltPerUnit;
        const zv::Vec2 left = tipAtTilt(*leftSlingShootOrigin, restTilt);
        const zv::Vec2 right = tipAtTilt(*rightSlingShootOrigin, restTilt);
        // The test uses the requested point p, not the limited ball position. With resting tips at
        // (-0.3, 0) and (0.3, 0), it holds for x between -0.3 and 0.5 and y below -0.7.
        if (left.x < p.x && p.x < right.x + 0.2f && p.y < right.y - 0.7f) ball.setPosition(wait);
    }
    // The distance is taken after both corrections, so the preview matches what release() will
    // measure.
    drawTrajectory(distance(slingShootMiddleVector, ball.position()));
}

zv::Vec2 SlingShot::tipAtTilt(const zv::Object& tip, float tilt) {
    // The body turns about its own position, so a tip's offset from it turns by the difference.
    const zv::Vec2 pivot = transform().position().xy();
    const zv::Vec2 offset = tip.transform().position().xy() - pivot;
    // The tip's present position already contains the present tilt, so only the difference is
    // applied: a body at 15 degrees asked for tilt 0 turns the offset by -15. As a check of the
    // signs, an offset (0, 2) turned by +90 degrees becomes (-2, 0).
    const float turn = (tilt - transform().localRotation()) * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(turn), s = std::sin(turn);
    return pivot + zv::Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

void SlingShot::drawBands() {
    if (!birdToThrow) return;
    zv::Vec3 b = birdToThrow->transform().position();
    // When the ball is exactly at startX both flags keep their values, so the last side is
    // remembered. throwBird() picks the animation from them.
    if (b.x < startX) {
        moveLeft = true;
        moveRight = false;
    } else if (b.x > startX) {
        moveLeft = false;
        moveRight = true;
    }
    // Until a first press or key grab startX has no meaning, so userReady holds the tilt back. A
    // ball 1 unit left of startX tilts the body by +15 degrees. The turn comes before the tips are
    // read below, so the bands are tied to their new positions.
    if ((moveLeft || moveRight) && userReady) transform().setLocalRotation((startX - b.x) * kTiltPerUnit);
    // The bands stay tied to the fork tips while the body tilts.
    if (slingShootLineRenderer1 && leftSlingShootOrigin)
        slingShootLineRenderer1->setPosition(0, flat(leftSlingShootOrigin->transform().position()));
    if (slingShootLineRenderer2 && rightSlingShootOrigin)
        slingShootLineRenderer2->setPosition(0, flat(rightSlingShootOrigin->transform().position()));
    // Both bands and the pouch end 0.25 units beyond the ball, on the side away from leftOrgin2.
    // With that point at (0, 0) and the ball at (-1, 0) the end is (-1.25, 0); without the point
    // the end is the ball's centre.
    zv::Vec2 away = leftOrgin2 ? (b.xy() - leftOrgin2->transform().position().xy()).normalized() : zv::Vec2{};
    zv::Vec3 end{b.xy() + away * 0.25f, 0.0f};
    if (slingShootLineRenderer1) slingShootLineRenderer1->setPosition(1, end);
    if (slingShootLineRenderer2) slingShootLineRenderer2->setPosition(1, end);
    if (slingBeltRenderer) {
        slingBeltRenderer->setPosition(0, flat(b));
        slingBeltRenderer->setPosition(1, end);
    }
}

std::vector<zv::Vec2> SlingShot::trajectoryPoints(zv::Vec2 ball, float d) const {
    // The pull counts twice, once as the offset and once as d. At throwSpeed 1 a pull of 1.5 gives
    // speed 2.25, while 0.5 gives 0.25. drawTrajectory() and throwBird() repeat this formula, and
    // the three must change together or the preview stops matching the flight.
    zv::Vec2 v = (slingShootMiddleVector.xy() - ball) * throwSpeed * d;
    zv::Vec2 g = zv::Physics2D::gravity();
    std::vector<zv::Vec2> points(kPreviewPoints);
    points[0] = ball;
    for (int k = 1; k < kPreviewPoints; ++k) {
        // Time is spaced in physics steps: with _interval 0.7 the last point, k = 24, lies 16.8
        // steps ahead. Each point is computed directly from the start, so no error adds up along
        // the curve.
        float t = zv::Physics2D::stepLength() * static_cast<float>(k) * _interval;
        points[static_cast<size_t>(k)] = ball + v * t + g * (0.5f * t * t);
    }
    return points;
}

void SlingShot::drawTrajectory(float d) {
    zv::Vec2 b = birdToThrow->transform().position().xy();
    segVelocity = (slingShootMiddleVector.xy() - b) * throwSpeed * d;
    std::vector<zv::Vec2> pts = trajectoryPoints(b, d);
    if (trajectoryLineRenderer) trajectoryLineRenderer->setEnabled(true);
    if (oldLine) {
        if (trajectoryLineRenderer) {
            std::vector<zv::Vec3> line;
            line.reserve(pts.size());
            for (zv::Vec2 p : pts) line.emplace_back(p, 0.0f);
            trajectoryLineRenderer->setPositions(line);
        }
    } else {
        // The dots are made once and then only moved. They survive a release that throws nothing
        // and are reused by the next pull, until throwBird() destroys them.
        if (!created && _dot.valid()) {
            spots.clear();
            for (int k = 0; k < kPreviewPoints; ++k) {
                zv::Object& dot = _dot.instantiate();
                // With the default rate the sizes run from 0.3 down to 0.3 - 0.24 = 0.06 for the
                // last dot. A larger rate or more preview points could bring the scale to zero or
                // below.
                float s = 0.3f - scaleDecreaseRate * static_cast<float>(k);
                dot.transform().setLocalScale({s, s, 1.0f});
                // The first point is the ball's own position, so its dot is hidden.
                if (k == 0) dot.setActive(false);
                spots.emplace_back(&dot);
            }
            created = true;
        }
        for (size_t k = 0; k < spots.size() && k < pts.size(); ++k)
            if (spots[k]) spots[k]->transform().setPosition({pts[k], 0.0f});
    }
    // The texture scale follows the preview's horizontal width: 8 units across gives 2, so the
    // pattern keeps its size as the line grows.
    if (trajectoryLineRenderer)
        trajectoryLineRenderer->textureScale = {std::fabs(pts.front().x - pts.back().x) * 0.25f, 1.0f};
}

void SlingShot::throwBird(float d) {
    if (animator) {
        animator->setEnabled(true);
        if (moveLeft)
            animator->setInteger("Action", 1);
        else if (moveRight)
            animator->setInteger("Action", 2);
        startRoutine(resetAnimator());
    }
    if (!oldLine) destroyDots();
    Global::birdCount += 1;
    zv::Vec3 b = birdToThrow->transform().position();
    if (auto* bird = birdToThrow->getComponent<Bird>()) bird->OnThrow();
    // Set after OnThrow(), so this launch velocity replaces one that OnThrow() may have left on
    // the body.
    if (auto* body = birdToThrow->getComponent<zv::Rigidbody2D>())
        body->setVelocity((slingShootMiddleVector.xy() - b.xy()) * throwSpeed * d);
    // Iterates over a copy, so a callback may subscribe or unsubscribe without invalidating the
    // loop. One removed during the event is still called for this throw, and one added waits for
    // the next.
    for (auto& [id, callback] : std::vector<std::pair<int, BirdThrown>>(birdThrown_))
        if (callback) callback();
    ribbonPullSoundPlayed = false;
    playReleaseEffect();
}

zv::Routine SlingShot::resetAnimator() {
    co_await zv::WaitForSeconds{0.5f};
    // The handle is tested again after each wait because the animator may be gone by then.
    // "Action" returns to 0 after 0.5 s and the animator is switched off 1.5 s after the throw.
    if (animator) animator->setInteger("Action", 0);
    co_await zv::WaitForSeconds{1.0f};
    if (animator) animator->setEnabled(false);
}

void SlingShot::destroyDots() {
    for (auto& s : spots)
        if (s) zv::Object::destroy(s.get());
    spots.clear();
    // Clearing the flag lets the next pull in dot mode build a new set.
    created = false;
}

void SlingShot::playReleaseEffect() {
    BirdAnimations* effect = BirdAnimations::Instance.get();
    if (!effect) return;
    objs.clear();
    // Collects the effect's root object and all its descendants with an explicit stack instead of
    // recursion.
    std::vector<zv::Object*> stack{&effect->object()};
    while (!stack.empty()) {
        zv::Object* o = stack.back();
        stack.pop_back();
        objs.emplace_back(o);
        for (zv::Transform* c : o->transform().children()) stack.push_back(&c->object());
    }
    static const zv::Vec3 kPlaces[] = {{4, 1, 0}, {-2, 2, 0}, {3, -1, 0}, {-1, 3, 0}};
    int index = GameManager::instance ? GameManager::instance->currentBirdIndex : -1;
    // Index 2, for example, picks (-2, 2, 0). Without a game manager the index is -1, and any
    // value outside 1 to 4 leaves the objects where they are, though the effect still plays.
    if (index >= 1 && index <= 4)
        for (auto& o : objs)
            if (o) o->transform().setLocalPosition(kPlaces[index - 1]);
    effect->PlayAnimations();
}

}  // namespace zorvane

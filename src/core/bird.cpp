/*
 * Takes a ball from waiting to removal. awake and start prepare a kinematic ball and record where
 * it sits in the camera view; OnThrow makes it dynamic and sets the Thrown state on which the
 * countdowns depend. From then on update and fixedUpdate watch the speed and start the rest or
 * flight countdown, while collisions are counted and turned into tap sounds. Passing x = 30
 * removes the ball whatever its state.
 */
#include "core/bird.hpp"

#include <algorithm>

#include "core/broken_fragments.hpp"
#include "audio/audio_manager.hpp"
#include "core/level_sounds.hpp"
#include "monetization/shop_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/circle_collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"

namespace zorvane {

ZV_COMPONENT(Bird, f) {
    f.field("birdState", &Bird::birdState);
}

float Bird::flightLimit(int level) { return (level == 118 || level == 223) ? 9.5f : 7.0f; }

void Bird::awake() {
    if (ShopScript::selectedBallSprite.valid())
        if (auto* sr = object().getComponent<zv::SpriteRenderer>()) sr->sprite = ShopScript::selectedBallSprite;
    myBody = object().getComponent<zv::Rigidbody2D>();
    myCollider = object().getComponent<zv::CircleCollider2D>();
    lineRenderer = object().getComponentInChildren<zv::TrailRenderer>(true);
    audioSource = object().getComponent<zv::AudioSource>();
    if (lineRenderer) {
        lineRenderer->setEnabled(false);
        lineRenderer->sortingLayerName = "Foreground";
    }
    if (myBody) myBody->setKinematic(true);
    if (myCollider) myCollider->setRadius(GameVariables::BirdColliderRadiusBig);
    birdState = BirdState::BeforeThrown;
}

void Bird::start() {
    if (zv::Camera* cam = zv::Camera::main()) {
        orthoCurr = cam->orthographicSize;
        // Kept as a place in the view rather than in world units, so update can turn it back into
        // a world position after a zoom.
        posOrg = cam->worldToViewportPoint(transform().position());
    }
}

void Bird::update() {
    if (transform().position().x > 30.0f) {
        zv::Object::destroy(&object());
        return;
    }
    if (zv::Camera* cam = zv::Camera::main(); cam && cam->orthographicSize != orthoCurr) {
        orthoCurr = cam->orthographicSize;
        // A waiting ball keeps its place on screen while the camera zooms.
        if (birdState == BirdState::BeforeThrown) {
            zv::Vec3 p = cam->viewportToWorldPoint(posOrg);
            transform().setPosition({p.x, p.y, transform().position().z});
        }
    }
    if (birdState == BirdState::Thrown && myBody && myBody->velocity().sqrLength() <= GameVariables::MinVelocity)
        startRestCountdown();
}

void Bird::fixedUpdate() {
    if (birdState != BirdState::Thrown || !myBody) return;
    if (myBody->velocity().sqrLength() <= GameVariables::MinVelocity) startRestCountdown();
    else startFlightLimit();
}

// Each countdown is started once: the first one to run out removes the ball, so a second one
// started later would only ever end with it.
void Bird::startRestCountdown() {
    if (isInvoking("restCountdown")) return;
    invoke("restCountdown", kRestDelay, [this] {
        deleteBrokenFragments();
        zv::Object::destroy(&object());
    });
}

void Bird::startFlightLimit() {
    if (isInvoking("flightLimit")) return;
    // Counts from the first physics step in motion. With a 7 s limit, a ball that settles after 2
    // s goes at about 5 s, while one that settles after 6 s goes at 7 s, before its rest countdown
    // ends.
    invoke("flightLimit", flightLimit(Global::currentLevel), [this] {
        if (object().activeInHierarchy() && !object().isDestroyPending()) zv::Object::destroy(&object());
    });
}

// The launch velocity has to follow before the next update: a Thrown ball without speed starts the
// rest countdown, and gaining speed later does not cancel it.
void Bird::OnThrow() {
    AudioManager::playIfSoundOn(audioSource.get());
    if (lineRenderer) lineRenderer->setEnabled(true);
    if (myBody) myBody->setKinematic(false);
    if (myCollider) myCollider->setRadius(GameVariables::BirdColliderRadiusNormal);
    birdState = BirdState::Thrown;
}

void Bird::onCollisionEnter2D(const zv::Collision2D& collision) {
    float x = transform().position().x;
    if (!(x > -14.0f && x < 25.0f)) return;
    float speed = collision.velocity.length();
    const std::string& tag = collision.gameObject().tag();
    // Volume grows with the square of the speed: 3 gives 0.9, and 7 gives 4.9, which is cut to 4.
    float volume = std::clamp(speed * speed / 10.0f, 0.1f, 4.0f);
    if (tag != "ground" && tag != "pig" && tag != "borderwall") {
        // Contacts too slow to be heard count as well, so four gentle touches use up the audible
        // ones.
        ++ballCollsionCount;
        if (ballCollsionCount <= 4 && speed > 1.5f) playLevelSound(LevelSound::GroundTap, speed / 0.1f, volume);
    } else if (tag == "ground") {
        ++groundCollisionCount;
        if (groundCollisionCount <= 6 && speed > 1.5f) playLevelSound(LevelSound::WoodTap, 1.0f, volume);
    }
}

}  // namespace zorvane

#include "targets/brick.hpp"

#include "audio/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collision_2d.hpp"
#include "targets/block_removal.hpp"

namespace zorvane {

void Brick::awake() {
    audioSource = object().getComponent<zv::AudioSource>();
}

void Brick::onCollisionEnter2D(const zv::Collision2D& collision) {
    // Only the other body's own motion counts: the floor (no body) and resting planks do no harm.
    if (!collision.rigidbody) return;
    const float damage = 10.0f * collision.otherVelocity.length();
    if (damage > 10.0f) AudioManager::playIfSoundOn(audioSource.get());
    health -= damage;
    if (health <= 0.0f) removeBlockWhole(object());
}

ZV_COMPONENT(Brick, f) {
    f.field("health", &Brick::health);
}

}  // namespace zorvane

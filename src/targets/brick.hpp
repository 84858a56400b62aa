#pragma once
// A block worn down by impacts: each contact with a moving body takes 10 × that body's speed (as it
// was when the contact began) from its health; at 0 or less the block is removed whole.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class AudioSource;
}

namespace zorvane {

class Brick : public zv::Component {
  public:
    float health = 70;                        ///< remaining strength
    zv::Handle<zv::AudioSource> audioSource;  ///< its impact sound, its own object's, taken when created

    void awake() override;
    void onCollisionEnter2D(const zv::Collision2D& collision) override;
};

}  // namespace zorvane

#pragma once
// The slingshot's release effect: an object whose children hold particle systems; on every throw
// each of them emits one particle.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class ParticleSystem;
}

namespace zorvane {

class BirdAnimations : public zv::Component {
public:
    static inline zv::Handle<BirdAnimations> Instance;  ///< set on its first frame
    std::vector<zv::Handle<zv::ParticleSystem>> anims;  ///< every particle system under it, from the first frame

    /// Turns emission on and emits one particle in every collected particle system.
    void PlayAnimations();

    void start() override;
};

}  // namespace zorvane

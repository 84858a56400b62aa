#pragma once
// Keeps one music object alive across scenes: the first one created stays to the end of the program,
// and a copy brought by a later scene removes itself at once. The music is whatever audio its object
// plays by its scene settings.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class BGSoundScript : public zv::Component {
  public:
    /// The kept one, or empty.
    static inline zv::Handle<BGSoundScript> instance;

    void awake() override;  ///< the keep-one rule
};

}  // namespace zorvane

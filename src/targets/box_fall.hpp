#pragma once
// Releases up to seven boxes into gravity one after another: box k gets gravity scale 1 once more
// than 3.5, 8, 12, 16, 20, 24 or 28 s of game time have passed since this component started. The
// boxes are expected to start without gravity; a box that no longer exists is skipped.

#include <array>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class boxFall : public zv::Component {
  public:
    zv::Handle<zv::Object> box1, box2, box3, box4, box5, box6, box7;  ///< the held boxes
    float time = 0;  ///< game time when the component started

    /// Seconds after the start after which each box falls.
    static constexpr std::array<float, 7> kReleases{3.5f, 8.0f, 12.0f, 16.0f, 20.0f, 24.0f, 28.0f};

    void start() override;
    void update() override;
};

}  // namespace zorvane

#pragma once
// Four bottles carried to one point on a timetable: `bottle1` sets off once more than 2 s of game
// time have passed since the mover started, `bottle2` after 10 s, `bottle3` after 18 s and
// `bottle4` after 24 s; each then moves towards T (the marker's start) and stops there. A bottle
// that no longer exists is skipped.

#include <array>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace zorvane {

class moveToRight : public zv::Component {
  public:
    float speed = 0;                                            ///< distance per second
    zv::Handle<zv::Object> bottle1, bottle2, bottle3, bottle4;  ///< the moved bottles
    zv::Handle<zv::Object> targetPosObj;                        ///< marker of the end point
    zv::Vec3 nextPosition{};  ///< T: the marker's local position when the mover started
    float time = 0;           ///< game time when the mover started

    /// Seconds after the start after which each bottle sets off.
    static constexpr std::array<float, 4> kDepartures{2.0f, 10.0f, 18.0f, 24.0f};

    void start() override;
    void update() override { Move(); }
    /// The per-frame step.
    void Move();
};

}  // namespace zorvane

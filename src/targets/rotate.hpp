#pragma once
// Turns its object clockwise (as the camera sees it) by half a turn per second of game time.

#include "platform/engine/component.hpp"

namespace zorvane {

class Rotate : public zv::Component {
  public:
    void update() override;
};

}  // namespace zorvane

#pragma once
// Turns its object about its own axis at `degrees` per second of game time (counter-clockwise for
// positive values).

#include "platform/engine/component.hpp"

namespace zorvane {

class Rotate2 : public zv::Component {
  public:
    int degrees = 0;  ///< turning rate, degrees per second

    void update() override;
};

}  // namespace zorvane

#pragma once
// A looping mover whose target is 10 units left of the marker: from A to (B.x − 10, B.y, B.z), then
// back to A at once, for ever.

#include "targets/move_clouds.hpp"

namespace zorvane {

class cBigMove : public moveClouds {
  protected:
    zv::Vec3 firstTarget() const override { return {posB.x - 10.0f, posB.y, posB.z}; }
};

}  // namespace zorvane

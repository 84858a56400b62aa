#pragma once
// A looping mover: its object travels from A towards the first target and, on arriving within 0.1,
// jumps back to the loop's start in the same frame, for ever. moveClouds loops from A to B; the
// other looping movers change the target or the restart point.

#include "targets/marker_mover.hpp"

namespace zorvane {

class moveClouds : public MarkerMover {
  public:
    void Move() override;

  protected:
    /// Where the object jumps on arriving; A unless a mover says otherwise.
    virtual zv::Vec3 loopStart() const { return posA; }
};

}  // namespace zorvane

#pragma once
// A mover that shuttles its object between A (its start) and B (the marker) for ever, turning
// within 0.1 of each end. The first leg goes from A to B.

#include "targets/marker_mover.hpp"

namespace zorvane {

class MoveLeftandRight : public MarkerMover {
  public:
    void Move() override;
    /// Picks the other end: A unless the target already is A, else B.
    void changeDestination();
};

}  // namespace zorvane

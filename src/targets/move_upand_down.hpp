#pragma once
// The same shuttle as MoveLeftandRight; the axis comes only from where the scene puts the marker.

#include "targets/move_leftand_right.hpp"

namespace zorvane {

class MoveUpandDown : public MoveLeftandRight {};

}  // namespace zorvane

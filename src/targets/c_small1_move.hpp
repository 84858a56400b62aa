#pragma once
// The same loop as cBigMove.

#include "targets/c_big_move.hpp"

namespace zorvane {

class cSmall1Move : public cBigMove {};

}  // namespace zorvane

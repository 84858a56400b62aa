/*
 * Registers cBigMove with the fields that MarkerMover::addFields lists for it.
 */
#include "targets/c_big_move.hpp"

namespace zorvane {

ZV_COMPONENT(cBigMove, f) {
    MarkerMover::addFields(f);
}

}  // namespace zorvane

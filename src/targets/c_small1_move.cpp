/*
 * Registers cSmall1Move separately, with the fields from MarkerMover::addFields.
 */
#include "targets/c_small1_move.hpp"

namespace zorvane {

ZV_COMPONENT(cSmall1Move, f) {
    MarkerMover::addFields(f);
}

}  // namespace zorvane

/*
 * Reads the restart point once at start, using posA when there is no marker, and registers the
 * fields.
 */
#include "targets/c_small_move.hpp"

#include "platform/engine/object.hpp"

namespace zorvane {

void cSmallMove::start() {
    cBigMove::start();
    nextLoopStart = nextLoopObj ? nextLoopObj->transform().localPosition() : posA;
}

ZV_COMPONENT(cSmallMove, f) {
    MarkerMover::addFields(f);
    f.field("nextLoopObj", &cSmallMove::nextLoopObj);
}

}  // namespace zorvane

/*
 * Records both end points once, so that movers can step between fixed positions.
 */
#include "targets/marker_mover.hpp"

#include "platform/engine/object.hpp"

namespace zorvane {

void MarkerMover::start() {
    if (childTransf) posA = childTransf->transform().localPosition();
    if (transfB) posB = transfB->transform().localPosition();
    // Must come after the recording above: the default target is `posB`.
    nextPosition = firstTarget();
}

}  // namespace zorvane

#pragma once
// The cBigMove loop whose later passes start where the marker `nextLoopObj` stood when the mover
// started: the first pass runs from A, every later one from L.

#include "targets/c_big_move.hpp"

namespace zorvane {

class cSmallMove : public cBigMove {
  public:
    zv::Handle<zv::Object> nextLoopObj;  ///< the marker of the restart point
    zv::Vec3 nextLoopStart{};            ///< its local position when the mover started

    void start() override;

  protected:
    zv::Vec3 loopStart() const override { return nextLoopStart; }
};

}  // namespace zorvane

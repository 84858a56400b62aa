#pragma once
// A block that shatters half a second after another block (tagged "Brick") hits it, and whose
// fragments are listed for clearing like a bottle's.

#include "targets/break_brick.hpp"

namespace zorvane {

class BrickBreak : public BreakBrick {
  public:
    /// Breaks the block, pushes the bodies around it and lists its fragments for clearing.
    void explodebottle() override;

  protected:
    /// True for blocks ("Brick").
    bool breaksOn(const zv::Object& other) const override;
};

}  // namespace zorvane

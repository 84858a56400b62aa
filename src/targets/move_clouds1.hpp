#pragma once
// Two clouds looping towards the same B at the same speed, each from its own start: `childTransf`
// from A and `cloudSmall` from S. Each jumps back to its own start on arriving.

#include "targets/move_clouds.hpp"

namespace zorvane {

class moveClouds1 : public moveClouds {
  public:
    zv::Handle<zv::Object> cloudSmall;  ///< the second moved object
    zv::Vec3 posCloudSmall{};           ///< its local position when the mover started

    void start() override;
    void Move() override;
};

}  // namespace zorvane

#pragma once
// A kill zone: a trigger area that removes every ball ("Bird"), bottle ("Pig") and block ("Brick")
// entering it at once. Anything else passes through. A bottle removed here is never counted.

#include "platform/engine/component.hpp"

namespace zorvane {

class Destroyer : public zv::Component {
  public:
    void onTriggerEnter2D(zv::Collider2D& other) override;
};

}  // namespace zorvane

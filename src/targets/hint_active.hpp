#pragma once
// Shows a hint line once three watched bottles are all gone (broken, removed by a kill zone, or
// never assigned). Shown once, never hidden again by this component.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class HintActive : public zv::Component {
  public:
    zv::Handle<zv::Object> hintLine;                   ///< the object to reveal
    zv::Handle<zv::Object> bottle1, bottle2, bottle3;  ///< the watched bottles
    bool firstTime = true;                             ///< the hint has not been shown yet

    void update() override;
};

}  // namespace zorvane

#pragma once
// A fragment add-on that makes every new fragment breakable in turn: each gets its own shatter
// component with the broken object's settings and pre-made pieces parked inside it.

#include "targets/explodable_addon.hpp"

namespace zorvane {

class ExplodableFragments : public ExplodableAddon {
  public:
    /// Gives each fragment a shatter component like this object's and fractures it at once.
    void OnFragmentsGenerated(std::vector<zv::Handle<zv::Object>>& fragments) override;
};

}  // namespace zorvane

#pragma once
// The base of fragment add-ons: components beside a shatter component that are told about every
// new set of fragments.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class Explodable;

class ExplodableAddon : public zv::Component {
  public:
    zv::Handle<Explodable> explodable;  ///< the shatter component of the same object, taken at start

    void start() override;
    /// Called after each fracture with the new fragments (enabled add-ons only); does nothing here.
    virtual void OnFragmentsGenerated(std::vector<zv::Handle<zv::Object>>& fragments);
};

}  // namespace zorvane

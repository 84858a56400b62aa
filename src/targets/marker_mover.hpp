#pragma once
// The shared part of the movers that move one object (`childTransf`) towards points given by a
// marker (`transfB`). Points are local positions, recorded when the mover starts: A is where the
// moved object stands then, B where the marker stands then; moving the marker later changes nothing.
// With no moved object the mover does nothing.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

class MarkerMover : public zv::Component {
  public:
    float speed = 0;                     ///< distance per second towards the current target
    zv::Handle<zv::Object> childTransf;  ///< the moved object
    zv::Handle<zv::Object> transfB;      ///< the marker of point B
    zv::Vec3 posA{};                     ///< the moved object's start
    zv::Vec3 posB{};                     ///< the marker's start
    zv::Vec3 nextPosition{};             ///< the current target

    void start() override;
    void update() override { Move(); }
    /// The per-frame step.
    virtual void Move() = 0;

    /// Binds the scene fields shared by every marker mover.
    template <class T>
    static void addFields(zv::Fields<T>& f) {
        // Members of this base, seen as members of T so that the registry binds them on T.
        f.field("speed", static_cast<float T::*>(&MarkerMover::speed));
        f.field("childTransf", static_cast<zv::Handle<zv::Object> T::*>(&MarkerMover::childTransf));
        f.field("transfB", static_cast<zv::Handle<zv::Object> T::*>(&MarkerMover::transfB));
    }

  protected:
    /// The first target; B unless a mover says otherwise.
    virtual zv::Vec3 firstTarget() const { return posB; }
};

}  // namespace zorvane

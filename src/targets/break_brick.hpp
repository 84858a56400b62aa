#pragma once
// A block that shatters half a second after a ball hits it. Its fragments are not listed for
// clearing: they stay until the level ends.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class Explodable;

class BreakBrick : public zv::Component {
  public:
    zv::Handle<Explodable> _explodable;  ///< the block's shatter component, taken at start

    void start() override;
    void onCollisionEnter2D(const zv::Collision2D& collision) override;
    /// Breaks the block and pushes the bodies around it.
    virtual void explodebottle();

  protected:
    /// True for the contact partners that break the block: balls ("Bird").
    virtual bool breaksOn(const zv::Object& other) const;
};

}  // namespace zorvane

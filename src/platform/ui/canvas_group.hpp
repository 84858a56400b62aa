#pragma once
// Fades and locks a whole UI subtree: its opacity multiplies every graphic below it, and it can
// switch off buttons and pointer hits for the subtree.

#include "platform/engine/component.hpp"

namespace zv {

class Object;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;          ///< opacity of the subtree, 0..1, multiplied with the groups above
    bool interactable = true;    ///< buttons below react to the pointer
    bool blocksRaycasts = true;  ///< graphics below catch the pointer

    CanvasGroup() { ++instances_; }
    ~CanvasGroup() override { --instances_; }

    /// True when every enabled group on `object` and its ancestors is interactable.
    static bool allowsInteraction(const Object& object);

  private:
    static inline int instances_ = 0;  // with none anywhere (most levels) nothing needs a walk
};

}  // namespace zv

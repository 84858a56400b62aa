#pragma once
// One skin of the shop. When it starts it makes the first skin of its row owned, takes its index
// from its place in the row, reads whether it is unlocked, and shows its tick when it is the saved
// selection; a locked item shows its unlock badge. Its button hands it to the shop of its row.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class ItemScript : public zv::Component {
  public:
    /// The store key prefix of its row ("Ball", …); from its start on, the prefix and the index.
    std::string nameOfItem;
    bool isBall = false;
    bool isCan = false;
    bool isSlingShot = false;
    zv::Handle<zv::Object> watchVideoBtn;   ///< the unlock badge, shown while the item is locked
    zv::Handle<zv::Object> tickGameObject;  ///< the selection tick

    int Index = 0;            ///< the item's place among its row's children, from 0
    bool isUnlocked = false;  ///< the player owns this skin

    /// Saves the unlock, hides the badge and shows the tick.
    void UnlockItem();
    /// Button: selects this item in the shop of its row (or starts its unlock).
    void Select();

    void start() override;  ///< the item's start steps
};

}  // namespace zorvane

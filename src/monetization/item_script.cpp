/*
 * Keeps one shop item's ownership in Prefs and matches its badge and tick to it. At start the row
 * prefix turns into the item's own key, which UnlockItem later writes. A press goes through Select
 * to the ShopScript above, which calls UnlockItem once a reward is granted.
 */
#include "monetization/item_script.hpp"

#include "monetization/shop_script.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/transform.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

namespace {
void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

// The first flag set wins, in the order ball, can, slingshot; with none set, start leaves the tick
// as it is.
const char* selectionKey(const ItemScript& i) {
    if (i.isBall) return "BallSelected";
    if (i.isCan) return "CanSelected";
    if (i.isSlingShot) return "SlingSelected";
    return nullptr;
}
}  // namespace

void ItemScript::start() {
    // The first skin of every row is the player's from the start.
    zv::Prefs::setInt(nameOfItem + "0", 1);
    Index = transform().siblingIndex();
    // Must follow the grant above, which needs the bare prefix: "Ball" at index 2 becomes "Ball2",
    // while the grant went to "Ball0".
    nameOfItem += std::to_string(Index);
    isUnlocked = zv::Prefs::getInt(nameOfItem, 0) != 0;
    if (const char* key = selectionKey(*this)) setShown(tickGameObject, zv::Prefs::getInt(key, 0) == Index);
    if (isUnlocked) setShown(watchVideoBtn, false);
}

void ItemScript::UnlockItem() {
    zv::Prefs::setInt(nameOfItem, 1);
    isUnlocked = true;
    setShown(watchVideoBtn, false);
    setShown(tickGameObject, true);
}

void ItemScript::Select() {
    // The shop of this row is the nearest one above the item.
    ShopScript* shop = nullptr;
    // The climb begins at the item's own transform and ends at the first ShopScript or past the
    // root.
    for (zv::Transform* t = &transform(); t && !shop; t = t->parent())
        shop = t->object().getComponent<ShopScript>();
    if (!shop) {
        zv::Log::warning("shop item '" + object().name() + "' is not inside a shop");
        return;
    }
    if (isBall)
        shop->SelectBall(*this);
    else if (isCan)
        shop->SelectCan(*this);
    else if (isSlingShot)
        shop->SelectSlingShot(*this);
}

ZV_COMPONENT(ItemScript, f) {
    f.field("nameOfItem", &ItemScript::nameOfItem);
    f.field("isBall", &ItemScript::isBall);
    f.field("isCan", &ItemScript::isCan);
    f.field("isSlingShot", &ItemScript::isSlingShot);
    f.field("watchVideoBtn", &ItemScript::watchVideoBtn);
    f.field("tickGameObject", &ItemScript::tickGameObject);
}

ZV_METHODS(ItemScript, m) {
    m.method("UnlockItem", &ItemScript::UnlockItem);
    m.method("Select", &ItemScript::Select);
}

}  // namespace zorvane

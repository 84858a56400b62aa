/*
 * Turns a tap on a skin into either a saved selection or an unlock request. Start gathers the item
 * rows, then applies the saved pictures and ticks. A tap enters through a Select method into
 * select, which records the item and its row name; an owned item is applied at once, while a
 * locked one goes to AdScript, whose callbacks end in GrantReward or FailReward. GrantReward works
 * from the recorded item and name, so select has to run before it.
 */
#include "monetization/shop_script.hpp"

#include "monetization/ad_script.hpp"
#include "monetization/item_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/method_registry.hpp"
#include "progress/menuctrl.hpp"

namespace zorvane {

namespace {

// ItemScript's selectionKey repeats these three strings; changing one here alone would separate
// the saved selection from the tick the item shows at its start.
const char* const kBallKey = "BallSelected";
const char* const kCanKey = "CanSelected";
const char* const kSlingKey = "SlingSelected";

// A store that is not open counts as index 0, the first skin, so the look can be set without one.
int saved(const char* key) {
    return zv::Prefs::isOpen() ? zv::Prefs::getInt(key, 0) : 0;
}

// The range is checked while the index is still signed; -1 converted to size_t first would become
// a huge position.
void setPicture(zv::Sprite& picture, const std::vector<zv::Sprite>& sprites, int index) {
    if (index >= 0 && index < static_cast<int>(sprites.size())) picture = sprites[static_cast<size_t>(index)];
}

void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

// The active items directly under `parent`, in the order of the children.
std::vector<zv::Handle<ItemScript>> itemsUnder(const zv::Handle<zv::Object>& parent) {
    std::vector<zv::Handle<ItemScript>> items;
    if (!parent) return items;
    for (zv::Transform* child : parent->transform().children())
        if (child->object().activeInHierarchy())
            if (auto* item = child->object().getComponent<ItemScript>()) items.emplace_back(item);
    return items;
}

}  // namespace

void ShopScript::applySavedLook(const std::vector<zv::Sprite>& balls, const std::vector<zv::Sprite>& cans,
                                const std::vector<zv::Sprite>& leftSlings,
                                const std::vector<zv::Sprite>& rightSlings) {
    setPicture(selectedBallSprite, balls, saved(kBallKey));
    setPicture(selectedCanSprite, cans, saved(kCanKey));
    // One saved index drives both halves, so the left and right arrays must list the skins in the
    // same order.
    setPicture(selectedLeftSlingSprite, leftSlings, saved(kSlingKey));
    setPicture(selectedRightSlingSprite, rightSlings, saved(kSlingKey));
}

void ShopScript::loadSavedLook(const std::string& shopTemplate) {
    try {
        const zv::Prefab prefab = zv::Prefab::load(shopTemplate);
        const zv::Json& object = prefab.json();
        // The shop screen's pictures are its data: read them where the screen keeps them.
        const zv::Json* shop = nullptr;
        // A lambda with a deduced type cannot name itself, so it receives itself as self. The
        // search goes depth first, a node's components before its children, and descends no
        // further once a shop is found.
        auto find = [&](const zv::Json& o, auto&& self) -> void {
            if (shop || !o.is_object()) return;
            if (auto comps = o.find("components"); comps != o.end() && comps->is_array())
                for (const zv::Json& c : *comps)
                    if (c.is_object() && c.value("type", "") == "ShopScript") shop = &c;
            if (auto children = o.find("children"); children != o.end() && children->is_array())
                for (const zv::Json& child : *children) self(child, self);
        };
        find(object, find);
        if (!shop) throw zv::LoadError("it has no ShopScript");
        auto sprites = [&](const char* field) {
            std::vector<zv::Sprite> v;
            // An entry that is not a string becomes an empty sprite instead of being dropped, so
            // later ones keep their index: in ["a", null, "c"], "c" stays at 2.
            for (const zv::Json& name : shop->value(field, zv::Json::array()))
                v.push_back(name.is_string() ? zv::Sprite::load(name.get<std::string>()) : zv::Sprite{});
            return v;
        };
        // All four arrays are loaded before the call begins, so an exception while loading leaves
        // every picture unchanged rather than some of them replaced.
        applySavedLook(sprites("myBallsSprites"), sprites("myCansSprites"), sprites("myLeftSlingSprites"),
                       sprites("myRightSlingSprites"));
    } catch (const std::exception& e) {
        zv::Log::warning("the saved skins are not shown: template '" + shopTemplate + "': " + e.what());
    }
}

void ShopScript::resetLook() {
    selectedBallSprite = {};
    selectedCanSprite = {};
    selectedLeftSlingSprite = {};
    selectedRightSlingSprite = {};
}

void ShopScript::start() {
    zv::Time::setTimeScale(1.0f);
    ballsItemScripts = itemsUnder(ballItemsParent);
    cansItemScripts = itemsUnder(canItemsParent);
    slignShotsItemScripts = itemsUnder(slingShotItemsParent);
    applySavedLook(myBallsSprites, myCansSprites, myLeftSlingSprites, myRightSlingSprites);
    showTickAt(Kind::Ball, saved(kBallKey));
    showTickAt(Kind::Can, saved(kCanKey));
    showTickAt(Kind::Sling, saved(kSlingKey));
}

std::vector<zv::Handle<ItemScript>>& ShopScript::row(Kind kind) {
    switch (kind) {
        case Kind::Ball:
            return ballsItemScripts;
        case Kind::Can:
            return cansItemScripts;
        case Kind::Sling:
            return slignShotsItemScripts;
    }
    return ballsItemScripts;
}

// Clears the whole row first, so at most one tick remains; an index outside the row, such as 7
// among 6 items, leaves none.
void ShopScript::showTickAt(Kind kind, int index) {
    auto& items = row(kind);
    for (auto& item : items)
        if (item) setShown(item->tickGameObject, false);
    if (index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<size_t>(index)])
        setShown(items[static_cast<size_t>(index)]->tickGameObject, true);
}

void ShopScript::applySelection(Kind kind, int index) {
    switch (kind) {
        case Kind::Ball:
            setPicture(selectedBallSprite, myBallsSprites, index);
            zv::Prefs::setInt(kBallKey, index);
            break;
        case Kind::Can:
            setPicture(selectedCanSprite, myCansSprites, index);
            zv::Prefs::setInt(kCanKey, index);
            break;
        case Kind::Sling:
            setPicture(selectedLeftSlingSprite, myLeftSlingSprites, index);
            setPicture(selectedRightSlingSprite, myRightSlingSprites, index);
            zv::Prefs::setInt(kSlingKey, index);
            break;
    }
}

void ShopScript::select(Kind kind, ItemScript& item) {
    // Recorded before the branch because the reward callbacks carry neither the item nor its row;
    // GrantReward reads both from here.
    videoForItemName = kind == Kind::Ball ? "ball" : kind == Kind::Can ? "can" : "sling";
    selectedItemScript = &item;
    if (item.isUnlocked) {
        applySelection(kind, item.Index);
        showTickAt(kind, item.Index);
        return;
    }
    setShown(loadingVideoDialogue, true);
    AdScript* ads = AdScript::instance.get();
    if (!ads) {
        zv::Log::info("shop: no ad service to unlock a skin with");
        // Takes the normal failure path, which also closes the loading dialogue opened just above.
        FailReward();
        return;
    }
    // The ad service keeps these callbacks after this screen is gone (the next level loads while
    // a video may still answer): they only act while the screen exists.
    zv::Handle<ShopScript> self(this);
    // Each callback holds its own copy of the handle, which reads as empty once the shop is
    // destroyed; a captured this would dangle instead.
    auto grant = [self] {
        if (self)
            self->GrantReward();
        else
            zv::Log::info("shop: a reward arrived after the shop screen was closed; nothing is unlocked");
    };
    auto fail = [self] {
        if (self)
            self->FailReward();
        else
            zv::Log::info("shop: an unlock video ended after the shop screen was closed");
    };
    ads->RequestRewarded(nullptr, false, videoForItemName, grant, fail);
}

void ShopScript::SelectBall(ItemScript& item) {
    select(Kind::Ball, item);
}
void ShopScript::SelectCan(ItemScript& item) {
    select(Kind::Can, item);
}
void ShopScript::SelectSlingShot(ItemScript& item) {
    select(Kind::Sling, item);
}

void ShopScript::GrantReward() {
    setShown(loadingVideoDialogue, false);
    setShown(SuccessfullReward, true);
    ItemScript* item = selectedItemScript.get();
    if (!item) return;
    const Kind kind = videoForItemName == "ball"  ? Kind::Ball
                      : videoForItemName == "can" ? Kind::Can
                                                  : Kind::Sling;
    // The conditional above yields Sling for any unknown name, so the name is tested again before
    // kind is used. An unknown name would unlock the item without selecting it.
    if (videoForItemName == "ball" || videoForItemName == "can" || videoForItemName == "sling") {
        applySelection(kind, item->Index);
        // The row's ticks go off before UnlockItem turns on the new one; in the opposite order the
        // new tick would vanish too.
        for (auto& i : row(kind))
            if (i) setShown(i->tickGameObject, false);
    }
    item->UnlockItem();
}

// Store and selection stay untouched, so the item remains locked and can be tapped again.
void ShopScript::FailReward() {
    setShown(loadingVideoDialogue, false);
    setShown(FailedReward, true);
}

void ShopScript::closeDialogues() {
    setShown(SuccessfullReward, false);
    setShown(FailedReward, false);
}

void ShopScript::ShowBanner() {}

void ShopScript::HideBanner() {}

void ShopScript::LoadNextLevel() {
    if (auto* m = zv::findObjectOfType<menuctrl>())
        m->LoadNextLevel();
    else
        zv::Log::warning("shop: no level flow in this scene to move on with");
}

ZV_COMPONENT(ShopScript, f) {
    f.field("ballItemsParent", &ShopScript::ballItemsParent);
    f.field("canItemsParent", &ShopScript::canItemsParent);
    f.field("slingShotItemsParent", &ShopScript::slingShotItemsParent);
    // loadSavedLook reads this and the next three fields from the template by the same names, so a
    // rename must cover both places and the template.
    f.field("myBallsSprites", &ShopScript::myBallsSprites);
    f.field("myCansSprites", &ShopScript::myCansSprites);
    f.field("myLeftSlingSprites", &ShopScript::myLeftSlingSprites);
    f.field("myRightSlingSprites", &ShopScript::myRightSlingSprites);
    f.field("loadingVideoDialogue", &ShopScript::loadingVideoDialogue);
    f.field("SuccessfullReward", &ShopScript::SuccessfullReward);
    f.field("FailedReward", &ShopScript::FailedReward);
}

// The Select methods are absent because they take an ItemScript; ItemScript::Select, itself
// registered for buttons, calls them directly.
ZV_METHODS(ShopScript, m) {
    m.method("GrantReward", &ShopScript::GrantReward);
    m.method("FailReward", &ShopScript::FailReward);
    m.method("ShowBanner", &ShopScript::ShowBanner);
    m.method("HideBanner", &ShopScript::HideBanner);
    m.method("LoadNextLevel", &ShopScript::LoadNextLevel);
    m.method("closeDialogues", &ShopScript::closeDialogues);
}

}  // namespace zorvane

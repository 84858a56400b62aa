#pragma once
// The cosmetics shop: three rows of skins (balls, cans, slingshots). The first skin of each row is
// always owned; every other one is unlocked by watching a rewarded video, and an owned skin is
// chosen with a tap. Unlocks ("<prefix><index>" = 1) and selections ("BallSelected",
// "CanSelected", "SlingSelected") are saved in the progress store.
//
// The four static pictures are the current look: the ball, every bottle, the slingshot and the
// loading overlay read them when they are created, so objects made afterwards show a new choice and
// those already in the scene keep theirs. An empty picture means "the look the scene gives".

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/render/sprite.hpp"

namespace zv {
class Object;
}

namespace zorvane {

class ItemScript;

class ShopScript : public zv::Component {
  public:
    static inline zv::Sprite selectedBallSprite;        ///< the ball skin
    static inline zv::Sprite selectedCanSprite;         ///< the bottle and can skin
    static inline zv::Sprite selectedLeftSlingSprite;   ///< the back fork half of the slingshot
    static inline zv::Sprite selectedRightSlingSprite;  ///< the front fork half of the slingshot

    zv::Handle<zv::Object> ballItemsParent;       ///< the ball row's items
    zv::Handle<zv::Object> canItemsParent;        ///< the can row's items
    zv::Handle<zv::Object> slingShotItemsParent;  ///< the slingshot row's items
    std::vector<zv::Sprite> myBallsSprites;       ///< ball skins, by item index
    std::vector<zv::Sprite> myCansSprites;        ///< can skins, by item index
    std::vector<zv::Sprite> myLeftSlingSprites;   ///< back fork halves, by item index
    std::vector<zv::Sprite> myRightSlingSprites;  ///< front fork halves, by item index
    zv::Handle<zv::Object> loadingVideoDialogue;  ///< shown while a rewarded video is asked for
    zv::Handle<zv::Object> SuccessfullReward;     ///< shown when an unlock succeeded
    zv::Handle<zv::Object> FailedReward;          ///< shown when the video failed or was closed early

    std::vector<zv::Handle<ItemScript>> ballsItemScripts;       ///< the active ball items, in row order
    std::vector<zv::Handle<ItemScript>> cansItemScripts;        ///< the active can items, in row order
    std::vector<zv::Handle<ItemScript>> slignShotsItemScripts;  ///< the active slingshot items, in row order
    zv::Handle<ItemScript> selectedItemScript;                  ///< the item of the latest selection
    std::string videoForItemName;                               ///< "ball", "can" or "sling"

    /// Sets the four pictures from the saved selections and these arrays (an index outside an
    /// array leaves that picture as it is).
    static void applySavedLook(const std::vector<zv::Sprite>& balls, const std::vector<zv::Sprite>& cans,
                               const std::vector<zv::Sprite>& leftSlings,
                               const std::vector<zv::Sprite>& rightSlings);
    /// Sets the four pictures from the saved selections and the shop screen's arrays in template
    /// `shopTemplate`, so a run shows the player's skins from its first level. A template that
    /// cannot be read leaves the look as it is (logged).
    static void loadSavedLook(const std::string& shopTemplate = "shop_canvas");
    /// Clears the four pictures (tests; the look of the scenes comes back).
    static void resetLook();

    // Buttons
    void SelectBall(ItemScript& item);       ///< selects an owned ball skin or starts its unlock
    void SelectCan(ItemScript& item);        ///< selects an owned can skin or starts its unlock
    void SelectSlingShot(ItemScript& item);  ///< selects an owned slingshot or starts its unlock
    void GrantReward();                      ///< the unlock video was watched
    void FailReward();                       ///< the unlock video failed or was closed early
    void ShowBanner();                       ///< shows the top banner
    void HideBanner();                       ///< hides the top banner
    void LoadNextLevel();                    ///< moves on to the next level
    void closeDialogues();                   ///< hides the success and failure dialogues

    void start() override;  ///< collects the rows and shows the saved selections

  private:
    enum class Kind { Ball, Can, Sling };
    void select(Kind kind, ItemScript& item);
    void applySelection(Kind kind, int index);
    void showTickAt(Kind kind, int index);
    std::vector<zv::Handle<ItemScript>>& row(Kind kind);
};

}  // namespace zorvane

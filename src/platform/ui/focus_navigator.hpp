#pragma once
// Menus without a mouse: a visible focus that the arrow keys, Tab, the D-pad and the left stick move
// between the buttons of the current screen, and that Return, Space or the gamepad's south button
// presses. The buttons of the current screen are the interactable buttons a mouse press on their
// centre would reach: a popup's dim backdrop hides the buttons under it, a page scrolled out of
// its view hides its buttons. Tab goes in reading order (rows from the top, each row from the left;
// from the right in a right-to-left language); the arrows go to the nearest button that way.
//
// The focus ring shows once a key or the pad is used and hides again when the pointer moves. The
// first press of a hidden ring only shows it. Game code that uses the keys for something else in
// this frame (aiming the slingshot) calls holdKeysThisFrame() from its per-frame step; the ring
// then hides and nothing moves or presses.

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace zv {

class Button;

class FocusNavigator : public EngineSystem {
  public:
    /// The current engine's navigator (created on first use).
    static FocusNavigator& get();
    /// True once a navigator exists in the current engine (the window and the scripted player make one).
    static bool exists();

    std::string ringSprite = "focus_ring";  ///< the 9-sliced picture drawn around the focus

    /// Keeps the keys and the pad from the menus for this frame and hides the ring.
    void holdKeysThisFrame() { held_ = true; }
    /// True while the ring is shown.
    bool ringVisible() const { return visible_; }
    /// The focused button, or null (also while the ring is hidden).
    Button* focused() const;
    /// Every button of the current screen, in reading order.
    std::vector<Button*> screenButtons() const;

    void afterUpdate() override;
    void sceneWillUnload() override;

  private:
    enum class Move { None, Left, Right, Up, Down, Next, Previous };
    Move readMove();
    bool reachable(Button& b) const;
    Button* firstOf(const std::vector<Button*>& buttons) const;
    Button* step(Button* from, Move move) const;
    void placeRing();
    void hideRing();

    Handle<Button> focus_;
    Handle<Object> ring_;
    bool visible_ = false, held_ = false;
    Vec2 lastAt_;  // the centre of the last focused button, game-view pixels
    bool hasLastAt_ = false;
    bool picked_ = false;    // the focus was placed by the navigator, not moved by the player
    float settleUntil_ = 0;  // until then a picked focus may still move to the default button
    Move repeating_ = Move::None;
    float repeatAt_ = 0;
};

}  // namespace zv

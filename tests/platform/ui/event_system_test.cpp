// Pointer events: the topmost target wins, clicks run the calls bound in the scene file, drags
// deliver begin/drag/end and cancel the click.
#include "platform/ui/event_system.hpp"

#include <string>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/engine/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/drag_handler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/method_registry.hpp"
#include "ui_fixture.hpp"

namespace {

using uitest::Place;

// Records the operations a scene binds to buttons.
class MenuRecorder : public zv::Component {
  public:
    // Each call is kept as text with its argument, so one comparison checks the operation, the
    // converted value and the order.
    std::vector<std::string> calls;
    void PlayGame() { calls.push_back("PlayGame()"); }
    void PlayWorld(const std::string& world) { calls.push_back("PlayWorld(" + world + ")"); }
    void LoadLevel(int level) { calls.push_back("LoadLevel(" + std::to_string(level) + ")"); }
};
// The body is empty because there are no fields to read from a scene file. The registration itself
// lets a scene name this type as a component.
ZV_COMPONENT(MenuRecorder, f) {}
// These strings are what the "method" entry of a button binding is matched against. The parameter
// type of each member decides which "arg" fits: none, a string or an integer.
ZV_METHODS(MenuRecorder, m) {
    m.method("PlayGame", &MenuRecorder::PlayGame);
    m.method("PlayWorld", &MenuRecorder::PlayWorld);
    m.method("LoadLevel", &MenuRecorder::LoadLevel);
}

// Records every pointer and drag event it gets.
class EventRecorder : public zv::Component, public zv::PointerHandler, public zv::DragHandler {
  public:
    std::vector<std::string> events;
    void onPointerDown(const zv::PointerEvent&) override { events.push_back("down"); }
    void onPointerUp(const zv::PointerEvent&) override { events.push_back("up"); }
    void onPointerClick(const zv::PointerEvent&) override { events.push_back("click"); }
    void onBeginDrag(const zv::PointerEvent&) override { events.push_back("begin"); }
    void onDrag(const zv::PointerEvent&) override {
        // Consecutive drag events are folded into one entry, so expected lists do not depend on
        // how many frames a drag lasted.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void onEndDrag(const zv::PointerEvent&) override { events.push_back("end"); }
};

// Input is fed and then a frame is run, since the event system handles pointers as part of the
// frame. Without that frame a check would see the state from before the input.
class EventSystemTest : public uitest::UiFixture {
  protected:
    // The image makes the element something a raycast can hit; a bare rectangle has no graphic to
    // return.
    zv::Object& image(const std::string& name, const Place& p, zv::Object* parent = nullptr) {
        zv::Object& o = element(name, p, parent);
        o.addComponent<zv::Image>();
        return o;
    }
    void press(zv::Vec2 at) {
        zv::InputFeed::pointerDown(at);
        frame();
    }
    void moveTo(zv::Vec2 at) {
        zv::InputFeed::pointerMove(at);
        frame();
    }
    void release(zv::Vec2 at) {
        zv::InputFeed::pointerUp(at);
        frame();
    }
    // Press and release fall in separate frames, as with a real tap.
    void click(zv::Vec2 at) {
        press(at);
        release(at);
    }
    std::string hitName(zv::Vec2 at) {
        // The raycast gives null where nothing is hit, which the helper turns into an empty name.
        zv::Graphic* g = zv::EventSystem::get().raycast(at);
        return g ? g->object().name() : "";
    }
};

TEST_F(EventSystemTest, TheTopmostTargetIsHit) {
    // The canvas is 1920 x 1080 here, centred on (960, 540), so Back spans x 560 to 1360, Under
    // 860 to 1060 and Over, shifted by 50, 910 to 1110. The point at x = 990 lies in all three,
    // 880 misses Over, and 700 is left to Back alone.
    zv::Object& back = image("Back", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}});
    image("Under", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &back);
    zv::Object& over = image("Over", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 200}}, &back);
    EXPECT_EQ(hitName({990, 540}), "Over") << "the later sibling is on top";
    EXPECT_EQ(hitName({880, 540}), "Under");
    EXPECT_EQ(hitName({700, 540}), "Back") << "the parent is under its children";
    EXPECT_EQ(hitName({100, 100}), "");

    // A graphic that is no raycast target lets the pointer through to what lies beneath it.
    over.getComponent<zv::Image>()->raycastTarget = false;
    EXPECT_EQ(hitName({990, 540}), "Under");
    over.transform().setAsFirstSibling();
    // Switched on again so that sibling order alone decides the next hit.
    over.getComponent<zv::Image>()->raycastTarget = true;
    EXPECT_EQ(hitName({990, 540}), "Under") << "moved below its sibling";
    // The group covers its own object and everything below it, so the whole tree stops taking hits
    // at once.
    back.addComponent<zv::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(hitName({990, 540}), "");

    // A canvas with a higher sorting order is drawn later, so it is hit first.
    zv::Object& popup = zv::Object::create("Popup");
    popup.addComponent<zv::Canvas>().sortingOrder = 5;
    // Anchors at opposite corners with no extra size stretch this image over the whole canvas.
    image("Dimmer", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &popup);
    // Back's tree has to be hittable again, otherwise Dimmer would win for want of a rival and the
    // sorting order would not be tested.
    back.getComponent<zv::CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(hitName({990, 540}), "Dimmer");
    popup.getComponent<zv::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(hitName({990, 540}), "Under");
}

TEST_F(EventSystemTest, HitsUseCanvasUnitsAtASmallerView) {
    // Anchored and pivoted at the upper right corner. At 1280 x 720 the scale is 2/3, so 300 units
    // become 200 pixels, covering x from 1080 and y from 520. The point (1060, 500) would be
    // inside if the size were taken as 300 pixels, which is how a missing scale shows.
    image("Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300}});
    zv::Screen::setSize(1280, 720);
    EXPECT_EQ(hitName({1270, 710}), "Corner");
    EXPECT_EQ(hitName({1060, 500}), "") << "outside the scaled 200-pixel square";
}

TEST_F(EventSystemTest, PressDragReleaseBeyondTheThresholdDragsAndDoesNotClick) {
    zv::Object& o = image("Pad", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}});
    auto& rec = o.addComponent<EventRecorder>();

    click({960, 540});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "up", "click"}));

    rec.events.clear();
    press({960, 540});
    moveTo({964, 540});  // within the threshold: still a press
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down"}));
    // Now 40 units from the press and past the threshold, so the drag begins.
    moveTo({1000, 540});
    moveTo({1060, 560});
    release({1080, 560});
    // The release still lies on the pad, so the missing click comes from the drag and not from
    // leaving the element. The pointer is let go before the drag ends: "up" comes first, then
    // "end".
    EXPECT_EQ(rec.events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
}

// Presses and drags look for their handlers separately, each walking up from the object that was
// hit. The button takes the press but does not handle drags, so the drag goes on to its parent.
TEST_F(EventSystemTest, ADragOverAButtonGoesToTheScrollParentAndTheButtonDoesNotClick) {
    zv::Object& view = image("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400}});
    auto& dragRec = view.addComponent<EventRecorder>();
    zv::Object& b = image("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}}, &view);
    auto& button = b.addComponent<zv::Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    press({960, 540});
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(dragRec.events.empty()) << "the press goes to the button, the nearest handler";
    moveTo({1100, 540});
    release({1100, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
    // The recorder also handles pointer events, yet it gets no "down", "up" or "click": those stay
    // with the button even after the drag has passed to the view.
    EXPECT_EQ(dragRec.events, (std::vector<std::string>{"begin", "drag", "end"}));

    click({960, 540});
    EXPECT_EQ(clicks, 1);
    press({960, 540});
    // A click needs the release on the same button; this point is outside the view as well.
    release({300, 300});  // released away from the button
    EXPECT_EQ(clicks, 1);
    // A button that is not interactable swallows the click without running its listeners.
    button.interactable = false;
    click({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, APressedButtonTintsOrShrinksAndRecovers) {
    zv::Object& b = image("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}});
    auto& button = b.addComponent<zv::Button>();
    auto* img = b.getComponent<zv::Image>();
    // The press scale multiplies the object's own scale, so 2 becomes 1.8, and the release must
    // bring back 2 rather than 1.
    button.pressScale = 0.9f;
    b.transform().setLocalScale({2, 2, 1});
    press({960, 540});
    EXPECT_EQ(img->tint, button.pressedColor);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.8f);
    // Letting go elsewhere must undo the pressed look too, although no click follows.
    release({300, 300});
    EXPECT_EQ(img->tint, button.normalColor);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 2.0f);

    // A group above that locks interaction greys the button out and stops its clicks.
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    // The lock sits on the canvas, an ancestor, while the button's own flag stays on. Both have to
    // allow interaction.
    canvasObject->addComponent<zv::CanvasGroup>().interactable = false;
    click({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(img->tint, button.disabledColor);
    // A press on a locked button must not shrink it either.
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 2.0f);
}

// The tint follows the object's own graphic as it is now, when the one it had is replaced.
TEST_F(EventSystemTest, AButtonTintsTheGraphicItsObjectHasNow) {
    zv::Object& b = image("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160}});
    auto& button = b.addComponent<zv::Button>();
    // One frame lets the button tint the first image, so it has already worked with the graphic
    // that is about to go.
    frame();
    EXPECT_EQ(b.getComponent<zv::Image>()->tint, button.normalColor);
    zv::Component::destroy(b.getComponent<zv::Image>());
    auto& replacement = b.addComponent<zv::Image>();
    // This changes the tint the button wants between the two frames. A button still holding on to
    // the first image would never pass it to the replacement.
    button.interactable = false;
    frame();
    EXPECT_EQ(replacement.tint, button.disabledColor);
}

// Builds small scenes as JSON and loads them through the scene manager, so bindings take the same
// route as those in a scene file.
class ButtonSceneTest : public EventSystemTest {
  protected:
    // The component order matters: the button comes third, and the error test expects its index 2
    // in the reported path. The x position counts canvas units from the centre, so -300 is clicked
    // at 960 - 300 = 660.
    static zv::Json buttonAt(const std::string& name, float x, zv::Json onClick) {
        return {{"name", name},
                {"position", {x, 0}},
                {"components",
                 {{{"type", "RectTransform"}, {"sizeDelta", {100, 100}}},
                  {{"type", "Image"}},
                  {{"type", "Button"}, {"onClick", std::move(onClick)}}}}};
    }
    // The canvas must stay the first object, as the error paths start with /objects/0. Menu
    // follows the buttons that target it, so bindings can only be resolved once the later objects
    // exist too.
    static zv::Json sceneWith(zv::Json buttons) {
        return {
            {"version", 1},
            {"objects",
             {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", std::move(buttons)}},
              {{"name", "Menu"}, {"components", {{{"type", "MenuRecorder"}}}}}}}};
    }
    // Gives the message of a failed load, or an empty string if the load went through, in which
    // case the searches for expected text fail. Other exception types are not caught and fail the
    // test themselves.
    std::string loadError(const zv::Json& doc) {
        try {
            zv::SceneManager::loadSceneFromJson("ui_buttons", doc);
        } catch (const zv::LoadError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ButtonSceneTest, AClickRunsTheOperationsBoundInTheSceneFile) {
    zv::SceneManager::loadSceneFromJson(
        "ui_buttons",
        sceneWith(
            {buttonAt("Play", -300,
                      {{{"target", "Menu"}, {"component", "MenuRecorder"}, {"method", "PlayGame"}}}),
             buttonAt("Desert", 0,
                      {{{"target", "Menu"},
                        {"component", "MenuRecorder"},
                        {"method", "PlayWorld"},
                        {"arg", "D"}}}),
             buttonAt(
                 "Level", 300,
                 {{{"target", "Menu"}, {"component", "MenuRecorder"}, {"method", "LoadLevel"}, {"arg", 113}},
                  {{"target", "Menu"}, {"component", "MenuRecorder"}, {"method", "PlayGame"}}})}));
    // Looked up after the load, since the load is what creates the component.
    auto* menu = zv::findObject("Menu")->getComponent<MenuRecorder>();
    click({660, 540});
    click({960, 540});
    click({1260, 540});
    // The third button has two calls bound to it, and they run in the order they are listed.
    EXPECT_EQ(menu->calls,
              (std::vector<std::string>{"PlayGame()", "PlayWorld(D)", "LoadLevel(113)", "PlayGame()"}));
}

// Every faulty binding has to be caught while loading, not at the first click, and the message
// must lead to the exact spot in the file.
TEST_F(ButtonSceneTest, BadBindingsFailTheLoadNamingFileAndPlace) {
    struct Case {
        const char* what;
        zv::Json call;
        const char* message;
    };
    // "call 0" is the position within the button's onClick list, needed because a button may have
    // several bindings.
    const Case cases[] = {
        {"unknown method",
         {{"target", "Menu"}, {"component", "MenuRecorder"}, {"method", "PlayGam"}},
         "has no operation 'PlayGam'"},
        {"dangling target",
         {{"target", "Nowhere"}, {"component", "MenuRecorder"}, {"method", "PlayGame"}},
         "no object at path 'Nowhere'"},
        {"target without the component",
         {{"target", "Canvas"}, {"component", "MenuRecorder"}, {"method", "PlayGame"}},
         "call 0: object 'Canvas' has no component 'MenuRecorder'"},
        {"argument not taken",
         {{"target", "Menu"}, {"component", "MenuRecorder"}, {"method", "PlayGame"}, {"arg", 3}},
         "call 0: operation 'PlayGame' of 'MenuRecorder' takes no integer"},
        {"missing argument",
         {{"target", "Menu"}, {"component", "MenuRecorder"}, {"method", "LoadLevel"}},
         "needs an argument"},
        {"no component type",
         {{"target", "Menu"}, {"method", "PlayGame"}},
         "call 0: expected a string \"component\""},
    };
    for (const Case& c : cases) {
        const std::string err = loadError(sceneWith({buttonAt("Play", 0, {c.call})}));
        EXPECT_NE(err.find("ui_buttons"), std::string::npos) << c.what << ": " << err;
        // The path reads as first object, its first child, third component, field onClick, and is
        // the same for all cases because they share one scene layout.
        EXPECT_NE(err.find("/objects/0/children/0/components/2/onClick"), std::string::npos)
            << c.what << ": " << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
}

}  // namespace

// The keyboard and pad focus: which buttons belong to the screen, reading order (mirrored for
// Arabic), arrows to the nearest button, the first key only showing the ring, presses, the pointer
// hiding it, and game code holding the keys.
#include "platform/ui/focus_navigator.hpp"

#include <string>
#include <vector>

#include "platform/locale/system_language.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "ui_fixture.hpp"

namespace {

using uitest::Place;

class FocusTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        zv::setLanguageOverride("en");
    }
    void TearDown() override {
        zv::clearLanguageOverride();
        UiFixture::TearDown();
    }
    zv::Button& button(const std::string& name, zv::Vec2 at, zv::Object* parent = nullptr) {
        zv::Object& o =
            element(name, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {200, 120}}, parent);
        o.addComponent<zv::Image>();
        auto& b = o.addComponent<zv::Button>();
        b.onClick.addListener([this, name] { pressed.push_back(name); });
        return b;
    }
    // A 2 × 2 grid: a b on the top row, c d below.
    void grid() {
        button("a", {-300, 200});
        button("b", {300, 210});  // a little off the row's line still counts as the same row
        button("c", {-300, -200});
        button("d", {300, -200});
        frame();
    }
    void tap(zv::Key key) {
        zv::InputFeed::keyDown(key);
        frame();
        zv::InputFeed::keyUp(key);
        frame();
    }
    std::string focus() {
        zv::Button* b = zv::FocusNavigator::get().focused();
        return b ? b->object().name() : "";
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (zv::Button* b : zv::FocusNavigator::get().screenButtons()) out.push_back(b->object().name());
        return out;
    }
    std::vector<std::string> pressed;
};

TEST_F(FocusTest, ReadingOrderRunsByRowsAndMirrorsForArabic) {
    grid();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    zv::setLanguageOverride("ar");
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "d", "c"}));
}

TEST_F(FocusTest, OnlyButtonsAPressCouldReachBelongToTheScreen) {
    grid();
    zv::Object& popup = element("popup", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    zv::Object& dim = element("dim", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}, &popup);
    dim.addComponent<zv::Image>();
    button("ok", {0, 0}, &popup);
    button("off", {3000, 0});  // outside the view
    zv::Button& locked = button("locked", {0, 400});
    locked.interactable = false;
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"ok"}));
    popup.setActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(FocusTest, FirstKeyShowsTheRingThenKeysMoveAndPress) {
    grid();
    zv::Button& d = *zv::findObject("d")->getComponent<zv::Button>();
    d.defaultFocus = true;
    tap(zv::Key::Down);  // shows the ring on the default button, moves nothing
    EXPECT_EQ(focus(), "d");
    EXPECT_TRUE(zv::findObject("FocusRing")->activeInHierarchy());
    struct Step {
        zv::Key key;
        const char* focus;
    };
    const Step steps[] = {{zv::Key::Left, "c"},  {zv::Key::Up, "a"},  {zv::Key::Right, "b"},
                          {zv::Key::Right, "b"}, {zv::Key::Tab, "c"}, {zv::Key::Tab, "d"},
                          {zv::Key::Tab, "a"}};
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(focus(), s.focus);
    }
    zv::InputFeed::keyDown(zv::Key::Shift);
    tap(zv::Key::Tab);
    zv::InputFeed::keyUp(zv::Key::Shift);
    EXPECT_EQ(focus(), "d");
    EXPECT_TRUE(pressed.empty());
    tap(zv::Key::Return);
    zv::InputFeed::padButtonDown(zv::PadButton::South);
    frame();
    zv::InputFeed::padButtonUp(zv::PadButton::South);
    frame();
    EXPECT_EQ(pressed, (std::vector<std::string>{"d", "d"}));
}

TEST_F(FocusTest, ThePointerOrGameCodeHoldingTheKeysHidesTheRing) {
    grid();
    tap(zv::Key::Right);
    ASSERT_EQ(focus(), "a");
    zv::InputFeed::pointerMove({10, 10});
    frame();
    EXPECT_EQ(focus(), "");
    EXPECT_FALSE(zv::findObject("FocusRing"));  // inactive objects are not found
    tap(zv::Key::Return);                       // shows the ring again without pressing
    EXPECT_EQ(focus(), "a");
    EXPECT_TRUE(pressed.empty());
    zv::InputFeed::keyDown(zv::Key::Return);
    zv::FocusNavigator::get().holdKeysThisFrame();
    frame();
    EXPECT_EQ(focus(), "");
    EXPECT_TRUE(pressed.empty());
}

TEST_F(FocusTest, AFocusThatGoesAwayMovesToTheNearestButtonUnlessTheScreenHasADefault) {
    grid();
    tap(zv::Key::Tab);
    tap(zv::Key::Right);
    tap(zv::Key::Down);
    ASSERT_EQ(focus(), "d");
    zv::findObject("d")->setActive(false);  // a page turned, a panel closed under it
    frame();
    EXPECT_EQ(focus(), "b");
    zv::findObject("c")->getComponent<zv::Button>()->defaultFocus = true;
    zv::findObject("b")->setActive(false);
    frame();
    EXPECT_EQ(focus(), "c");
}

TEST_F(FocusTest, AHeldDirectionRepeatsAfterAPause) {
    for (int i = 0; i < 5; ++i)
        button(std::string("b").append(std::to_string(i)), {-800.0f + 400.0f * static_cast<float>(i), 0});
    frame();
    tap(zv::Key::Right);
    ASSERT_EQ(focus(), "b0");
    zv::InputFeed::keyDown(zv::Key::Right);
    frames(20);  // a third of a second: one step
    EXPECT_EQ(focus(), "b1");
    frames(30);  // past the pause: repeats
    EXPECT_EQ(focus(), "b4");
    zv::InputFeed::keyUp(zv::Key::Right);
    frame();
}

}  // namespace

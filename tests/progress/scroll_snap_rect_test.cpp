// Snapping pages: layout from the view's size, swipes through the input path, the buttons and dots
// that follow the page, and the page the screen opens on for the level played last.

#include "progress/scroll_snap_rect.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/global.hpp"
#include "flow_fixture.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {

using zorvane::Global;
using zorvane::ScrollSnapRect;
using zv::Json;
using zv::Vec2;

// A 600 × 400 view in the middle of the screen with `pages` pages of buttons-to-be, dots and arrows.
Json pagedView(int pages, int dots, bool horizontal = true, bool vertical = false) {
    // Pages carry a size but no position: placing them side by side or one below the other is the
    // view's work, which the tests check.
    Json content = Json::array();
    for (int i = 0; i < pages; ++i)
        content.push_back({{"name", "Page" + std::to_string(i)},
                           {"components", {{{"type", "RectTransform"}, {"sizeDelta", {600, 400}}}}}});
    Json dotObjects = Json::array();
    for (int i = 0; i < dots; ++i)
        dotObjects.push_back({{"name", "dot" + std::to_string(i)},
                              {"components",
                               {{{"type", "RectTransform"}},
                                {{"type", "Image"}, {"sprite", "dot_off"}, {"raycastTarget", false}}}}});
    auto arrow = [](const char* name, float x) {
        return Json{{"name", name},
                    {"position", {x, 0}},
                    {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}};
    };
    // The components find each other by path, such as Canvas/View/Content, so the names and
    // nesting here have to match those strings; the tests look objects up by the same paths.
    return Json::array(
        {{{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {{{"name", "View"},
             {"components",
              {{{"type", "RectTransform"}, {"sizeDelta", {600, 400}}},
               {{"type", "Image"}, {"color", {1, 1, 1, 0}}},
               {{"type", "ScrollSnapRect"},
                {"prevButton", "Canvas/prev"},
                {"nextButton", "Canvas/next"},
                {"unselectedPage", "dot_off"},
                {"selectedPage", "dot_on"},
                {"pageSelectionIcons", "Canvas/Dots"}},
               {{"type", "ScrollRect"},
                {"content", "Canvas/View/Content"},
                {"horizontal", horizontal},
                {"vertical", vertical},
                {"inertia", false}}}},
             {"children",
              {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}}}}, {"children", content}}}}},
            arrow("prev", -400),
            arrow("next", 400),
            {{"name", "Dots"},
             {"position", {0, -300}},
             {"components", {{{"type", "RectTransform"}}}},
             {"children", dotObjects}}}}}});
}

class ScrollSnapRectTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // This puts the view's centre at (960, 540), where drag() and the wheel test place the
        // pointer; those points depend on this size.
        zv::Screen::setSize(1920, 1080);
        // The feed is shared by the tests of the process, so it is emptied before and after each
        // one: a key or pointer left down would act on the next view.
        zv::InputFeed::clear();
    }
    void TearDown() override {
        zv::InputFeed::clear();
        FlowFixture::TearDown();
    }

    // Enters the scene anew on each call; the frame lets the view start, which is when it picks
    // its page and binds its arrows. Set Global::currentLevel before calling, and use the new
    // reference after each load.
    ScrollSnapRect& load(int pages = 4, int dots = 4, bool horizontal = true, bool vertical = false) {
        enter("Paging", pagedView(pages, dots, horizontal, vertical));
        frame();
        return *zv::findObject("Canvas/View")->getComponent<ScrollSnapRect>();
    }
    Vec2 contentAt() {
        return zv::findObject("Canvas/View/Content")->getComponent<zv::RectTransform>()->anchoredPosition();
    }
    // Reads the object's own active flag, not its parents'. A path that matches nothing gives
    // false too, the same answer as a hidden object.
    bool shown(const char* path) {
        for (zv::Object* o : engine.allObjects())
            if (o->path() == path) return o->activeSelf();
        return false;
    }
    // Presses at the view's centre, moves the pointer by `dx` in `steps` frames, and lets go.
    void drag(float dx, int steps) {
        const Vec2 from{960, 540};
        zv::InputFeed::pointerDown(from);
        frame();
        zv::InputFeed::pointerMove(from + Vec2{dx > 0 ? 10.0f : -10.0f, 0});  // crosses the drag threshold
        frame();
        // Positions count from the press, not from the last move, so `steps` sets only the speed:
        // -240 in 60 steps goes 4 a frame, -150 in 3 goes 50. The 10 pixels that start the drag
        // are not added to the distance.
        for (int i = 1; i <= steps; ++i) {
            zv::InputFeed::pointerMove(from +
                                       Vec2{dx * static_cast<float>(i) / static_cast<float>(steps), 0});
            frame();
        }
        zv::InputFeed::pointerUp(from + Vec2{dx, 0});
        frame();
    }
    bool logged(const std::string& line) const {
        for (const auto& l : log)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    void settle(ScrollSnapRect& s) {
        // Gives up after 300 frames, so that a snap that never ends fails the check that follows
        // instead of hanging the run.
        for (int i = 0; i < 300 && s.isSnapping(); ++i) frame();
    }
};

TEST_F(ScrollSnapRectTest, PagesLieOneViewWidthApartAndTheViewOpensOnTheStartingPage) {
    ScrollSnapRect& s = load();
    EXPECT_EQ(s.pageCount(), 4);
    EXPECT_EQ(s.currentPage(), 0);
    // Pages at -900, -300, 300, 900: the content shows page i when it stands at the page's negation.
    const float pageX[] = {-900, -300, 300, 900};
    // Four pages of 600 make 2400, centred on 0, so the first page's centre lies at -1200 + 300 =
    // -900.
    for (int i = 0; i < 4; ++i) {
        auto* page = zv::findObject(("Canvas/View/Content/Page" + std::to_string(i)).c_str());
        EXPECT_FLOAT_EQ(page->getComponent<zv::RectTransform>()->anchoredPosition().x, pageX[i]);
        EXPECT_FLOAT_EQ(s.pagePosition(i).x, -pageX[i]);
    }
    EXPECT_EQ(contentAt(), s.pagePosition(0));
    EXPECT_FALSE(shown("Canvas/prev"));
    auto* dot0 = zv::findObject("Canvas/Dots/dot0")->getComponent<zv::Image>();
    auto* dot1 = zv::findObject("Canvas/Dots/dot1")->getComponent<zv::Image>();
    EXPECT_EQ(dot0->sprite.name(), "dot_on");
    EXPECT_EQ(dot1->sprite.name(), "dot_off");
}

TEST_F(ScrollSnapRectTest, SwipesThroughTheInputPath) {
    const struct {
        const char* what;
        float dx;      // pointer travel in pixels (= canvas units at 1920 × 1080)
        int steps;     // frames of motion
        int expected;  // page after snapping, starting on page 0 or, for rightward drags, page 2
    } cases[] = {
        {"slow drag of 40 % snaps back", -240, 60, 0},
        {"slow drag of 60 % snaps on", -360, 60, 1},
        {"quick flick of 150 moves one page on", -150, 3, 1},
        {"quick flick of 150 to the right moves one page back", 150, 3, 1},
        {"quick flick of 90 is too short: snaps back", -90, 3, 0},
        {"quick flick longer than a page snaps to the nearest", -700, 3, 1},
        {"quick flick of 1000 lands two pages on, by the nearest", -1000, 3, 2},
    };
    // Pages 0 to 3 show with the content at 900, 300, -300 and -900. Slow drags go to the nearest:
    // 900 - 240 = 660 is nearer 900, 900 - 360 = 540 nearer 300. A quick flick of 150 moves on
    // although page 0 is still nearest. Beyond a page's length the nearest counts again: 900 -
    // 1000 = -100 is nearer -300, page 2.
    for (const auto& c : cases) {
        ScrollSnapRect& s = load();
        if (c.dx > 0) {
            s.SetPage(2);
        }
        drag(c.dx, c.steps);
        settle(s);
        EXPECT_EQ(s.currentPage(), c.expected) << c.what;
        EXPECT_EQ(contentAt(), s.pagePosition(c.expected)) << c.what;
    }
}

TEST_F(ScrollSnapRectTest, ButtonsAndDotsFollowThePage) {
    ScrollSnapRect& s = load();
    Global::world = "N";
    // The page number changes with the call, not at the end of the slide, so three calls in a row
    // reach page 3 without waiting.
    for (int i = 0; i < 3; ++i) s.NextScreen();
    settle(s);
    EXPECT_EQ(s.currentPage(), 3);
    EXPECT_FALSE(shown("Canvas/next")) << "the last forest page has no next button";
    EXPECT_TRUE(shown("Canvas/prev"));
    EXPECT_EQ(zv::findObject("Canvas/Dots/dot3")->getComponent<zv::Image>()->sprite.name(), "dot_on");
    EXPECT_EQ(zv::findObject("Canvas/Dots/dot0")->getComponent<zv::Image>()->sprite.name(), "dot_off");

    // The arrow buttons are bound when the view starts: a click on "prev" goes back one page.
    zv::findObject("Canvas/prev")->getComponent<zv::Button>()->onClick.invoke();
    EXPECT_EQ(s.currentPage(), 2);
    EXPECT_TRUE(shown("Canvas/next"));

    Global::world = "S";
    ScrollSnapRect& snow = load(2, 2);
    snow.NextScreen();
    EXPECT_FALSE(shown("Canvas/next")) << "one step ends the snow paging";
    snow.PreviousScreen();
    EXPECT_FALSE(shown("Canvas/prev"));
    EXPECT_TRUE(shown("Canvas/next"));
}

// The shoulder buttons and Page Up / Page Down turn pages where the page buttons show.
TEST_F(ScrollSnapRectTest, ShouldersAndPageKeysTurnPagesAsTheButtonsDo) {
    ScrollSnapRect& s = load();
    Global::world = "N";
    // Down and up each get a frame, so that repeated calls count as separate presses.
    auto pad = [&](zv::PadButton b) {
        zv::InputFeed::padButtonDown(b);
        frame();
        zv::InputFeed::padButtonUp(b);
        frame();
    };
    pad(zv::PadButton::LeftShoulder);  // no previous button on the first page
    EXPECT_EQ(s.currentPage(), 0);
    // From page 0 there are only three pages to go, so the last two of the five presses must do
    // nothing.
    for (int i = 0; i < 5; ++i) pad(zv::PadButton::RightShoulder);
    EXPECT_EQ(s.currentPage(), 3) << "the next button hides on the last page and stops the shoulder";
    zv::InputFeed::keyDown(zv::Key::PageUp);
    frame();
    zv::InputFeed::keyUp(zv::Key::PageUp);
    frame();
    EXPECT_EQ(s.currentPage(), 2);
}

// The mouse wheel over the pages turns them one notch at a time: a touchpad's small steps add up to
// a notch, a burst of notches turns one page, and the view's own scrolling never slides them.
TEST_F(ScrollSnapRectTest, TheWheelTurnsOnePagePerNotch) {
    ScrollSnapRect& s = load();
    Global::world = "N";
    // The pointer goes over the view first, since the wheel turns the pages beneath it. The
    // notches are fed once, however many frames follow.
    auto wheel = [&](Vec2 notches, int frames = 1) {
        zv::InputFeed::pointerMove({960, 540});
        zv::InputFeed::wheel(notches);
        for (int i = 0; i < frames; ++i) frame();
    };
    wheel({0, 1});
    EXPECT_EQ(s.currentPage(), 0) << "nothing before the first page";
    // The notch up that had no page to go to must not be saved up, or it would cancel this notch
    // down.
    wheel({0, -1}, 30);
    EXPECT_EQ(s.currentPage(), 1) << "a notch down turns on";
    settle(s);
    EXPECT_EQ(contentAt(), s.pagePosition(1)) << "and the page snaps into place";
    // Two steps make 0.8, short of a notch; the third makes 1.2 and turns page 1 to page 2.
    for (int i = 0; i < 3; ++i) wheel({0, -0.4f});
    EXPECT_EQ(s.currentPage(), 2) << "small steps add up to a notch";
    // Page 3 is still free, so it is the pause after a turn that stops these two notches, not the
    // end of the pages.
    wheel({0, -1});
    wheel({0, -1});
    EXPECT_EQ(s.currentPage(), 2) << "a burst turns one page";
    // Twenty frames without wheel movement let that pause run out, so the next notch counts again.
    wheel({0, 0}, 20);
    wheel({-1, 0});
    EXPECT_EQ(s.currentPage(), 1) << "a sideways wheel to the left turns back";
}

TEST_F(ScrollSnapRectTest, OpensOnThePageOfTheLevelPlayedLast) {
    // The expected pages fit six levels a page, counted by the number shown in the world: level 20
    // is desert 8, and (8 - 1) / 6 = 1; level 224 is desert 24, and 23 / 6 = 3. Level 130 is
    // forest 30, and 29 / 6 = 4 lies past the last page, 3, so the view opens on page 0, as it
    // does for level 0.
    const std::pair<int, int> cases[] = {{1, 0},   {6, 0},   {7, 1},   {20, 1},  {36, 1}, {113, 2},
                                         {118, 2}, {120, 3}, {224, 3}, {130, 0}, {0, 0}};
    for (const auto& [level, page] : cases) {
        Global::currentLevel = level;
        ScrollSnapRect& s = load();
        EXPECT_EQ(s.currentPage(), page) << "level " << level;
        settle(s);
        EXPECT_EQ(contentAt(), s.pagePosition(page)) << "level " << level;
    }
}

TEST_F(ScrollSnapRectTest, MisconfiguredViewsWarnAndStillPage) {
    ScrollSnapRect& fewDots = load(4, 3);
    EXPECT_TRUE(logged("Different count of pages and selection icons - will not show page selection"));
    EXPECT_FALSE(fewDots.showsPageSelection());
    // `fewDots` belongs to the scene this load replaces, so its checks have to come before.
    ScrollSnapRect& both = load(4, 4, true, true);
    EXPECT_TRUE(logged("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    both.NextScreen();
    settle(both);
    EXPECT_EQ(contentAt(), both.pagePosition(1));
}

TEST_F(ScrollSnapRectTest, VerticalPagesRunDownwards) {
    ScrollSnapRect& s = load(3, 3, false, true);
    EXPECT_FLOAT_EQ(
        zv::findObject("Canvas/View/Content/Page0")->getComponent<zv::RectTransform>()->anchoredPosition().y,
        400);
    // Pages lie 400 apart with the first on top, at 400, 0 and -400. The content stands at the
    // negation, so page 2 shows at +400 and paging on moves the content up.
    EXPECT_FLOAT_EQ(s.pagePosition(2).y, 400);
    s.NextScreen();
    settle(s);
    EXPECT_EQ(contentAt(), s.pagePosition(1));
}

}  // namespace

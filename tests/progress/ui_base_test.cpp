// Panel entry and exit: elements slide in from their group's side and land on their place, fade
// and scale in, and the exit hides the panel after the summed group times plus 0.2 s, leaving the
// elements where the next entry expects them.
#include "progress/ui_base.hpp"

#include <gtest/gtest.h>

#include "flow_fixture.hpp"
#include "platform/ui/image.hpp"

namespace zorvane {
namespace {

// Loads a scene with one canvas and one panel from JSON, runs the engine for chosen times and
// reads the position, alpha or scale of the panel's children. enterPanel builds and enters the
// scene; element, at and alpha then look a child up by path on every call, so they follow the
// scene entered last. Reads made straight after the entry catch its starting state, reads after a
// run catch the landing or the exit.
class UIBaseTest : public flowtest::FlowFixture {
  protected:
    // A canvas with a panel whose children "a" and "b" are placed at (100, 50) and (-30, 0), each
    // with an image; `panelFields` are the UIBase fields.
    UIBase& enterPanel(const zv::Json& panelFields, bool active = true) {
        // Works on a copy because the type has to be added, so the caller's fields stay as they
        // were.
        zv::Json uibase = panelFields;
        uibase["type"] = "UIBase";
        auto child = [](const char* name, zv::Json pos) {
            return zv::Json{{"name", name},
                            {"position", pos},
                            {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}};
        };
        enter("Panels", {{{"name", "Canvas"},
                          {"components", {{{"type", "Canvas"}}}},
                          {"children",
                           {{{"name", "Panel"},
                             {"active", active},
                             {"components", {{{"type", "RectTransform"}}, uibase}},
                             {"children", {child("a", {100, 50}), child("b", {-30, 0})}}}}}}});
        // The panel is reached through the canvas's transform and may still be inactive here. The
        // result is dereferenced unchecked, so the names must match the scene built above.
        return *zv::findObject("Canvas")->transform().find("Panel")->object().getComponent<UIBase>();
    }
    // There is no null check: the name has to be "a" or "b", and enterPanel must have run before.
    zv::Object& element(const char* name) {
        return zv::findObject("Canvas")->transform().find(std::string("Panel/") + name)->object();
    }
    zv::Vec3 at(const char* name) { return element(name).transform().localPosition(); }
    float alpha(const char* name) { return element(name).getComponent<zv::Image>()->color.a; }
};

TEST_F(UIBaseTest, EachGroupEntersFromItsOwnSideAndLandsOnItsPlace) {
    struct Case {
        const char* group;
        zv::Vec3 start;
    };
    // Element "a" belongs at (100, 50) and starts 500 units away along one axis: 50 + 500 = 550
    // for the top, 50 - 500 = -450 for the bottom, 100 - 500 = -400 for the left.
    const Case cases[] = {
        {"topElements", {100, 550, 0}},
        {"bottomElements", {100, -450, 0}},
        {"leftElements", {-400, 50, 0}},
        {"rightElements", {600, 50, 0}},
    };
    for (const Case& c : cases) {
        enterPanel({{c.group, {{"elements", {"Canvas/Panel/a"}}}}});
        EXPECT_EQ(at("a"), c.start) << c.group;
        EXPECT_EQ(alpha("a"), 0.0f) << c.group;
        runFor(0.5f);
        EXPECT_NEAR(at("a").x, 100, 1e-3) << c.group;
        EXPECT_NEAR(at("a").y, 50, 1e-3) << c.group;
        EXPECT_FLOAT_EQ(alpha("a"), 1.0f) << c.group;
    }
}

TEST_F(UIBaseTest, LaterElementsAndLaterGroupsWaitTheirDelay) {
    // "Delay" holds back the whole group and "elementsDelay" adds to it for the next element, so
    // "a" starts at 0.2 s and "b" at 0.2 + 0.3 = 0.5 s. The checks fall at 0.1 s, 0.45 s and 1.45
    // s.
    enterPanel(
        {{"topElements",
          {{"elements", {"Canvas/Panel/a", "Canvas/Panel/b"}}, {"Delay", 0.2}, {"elementsDelay", 0.3}}}});
    runFor(0.1f);
    EXPECT_EQ(at("a").y, 550.0f);  // still waiting for its 0.2 s
    runFor(0.35f);
    EXPECT_LT(at("a").y, 550.0f);
    EXPECT_EQ(at("b").y, 500.0f);  // waits 0.5 s
    runFor(1.0f);
    EXPECT_NEAR(at("b").y, 0, 1e-3);
}

TEST_F(UIBaseTest, ATopPanelHidesItself0_6SecondsAfterItsExitAndEntersAgainOnItsPlace) {
    UIBase& panel = enterPanel({{"topElements", {{"elements", {"Canvas/Panel/a"}}}}});
    runFor(0.6f);
    EXPECT_FLOAT_EQ(panel.exitDuration(), 0.6f);
    const float t0 = zv::Time::unscaledTime();
    panel.TweenOutAllElements();
    // Waits on the unscaled clock and samples 0.05 s either side of the 0.6 s exit: at 0.55 s the
    // slide is over but the panel still shows, at 0.65 s it is hidden.
    engine.runUntil([&] { return zv::Time::unscaledTime() >= t0 + 0.55f; }, 1);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_NEAR(at("a").y, 550, 1e-3);  // gone up
    EXPECT_NEAR(alpha("a"), 0.0f, 1e-3);
    engine.runUntil([&] { return zv::Time::unscaledTime() >= t0 + 0.65f; }, 1);
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_NEAR(at("a").y, 50, 1e-3);  // back on its place while hidden

    panel.object().setActive(true);
    // Enabling puts the element at its start at once, with no frame in between. The value also
    // depends on the hide having restored y to 50: an entry measured from the exit position would
    // start at 550 + 500 = 1050.
    EXPECT_NEAR(at("a").y, 550, 1e-3);
    runFor(0.6f);
    EXPECT_NEAR(at("a").y, 50, 1e-3);
    EXPECT_FLOAT_EQ(alpha("a"), 1.0f);
}

TEST_F(UIBaseTest, APanelOpenedWhileTheGameIsPausedStillAnimatesInAndOut) {
    UIBase& panel = enterPanel({{"bottomElements", {{"elements", {"Canvas/Panel/a"}}}}}, false);
    // Time is stopped while the panel is still inactive, so its whole entry and exit run at time
    // scale 0 and would stand still on scaled time.
    zv::Time::setTimeScale(0);
    panel.object().setActive(true);
    runFor(0.6f);
    EXPECT_NEAR(at("a").y, 50, 1e-3);
    EXPECT_FLOAT_EQ(alpha("a"), 1.0f);
    panel.TweenOutAllElements();
    runFor(0.7f);
    EXPECT_FALSE(panel.object().activeSelf());
}

TEST_F(UIBaseTest, AHideDuringTheExitStillPutsTheElementsBack) {
    UIBase& panel = enterPanel({{"leftElements", {{"elements", {"Canvas/Panel/a"}}}}});
    runFor(0.6f);
    panel.TweenOutAllElements();
    runFor(0.2f);
    panel.object().setActive(false);
    EXPECT_NEAR(at("a").x, 100, 1e-3);
    // Outlasts the 0.4 s that remained of the interrupted exit before the panel is shown again.
    runFor(1.0f);
    panel.object().setActive(true);
    runFor(0.6f);
    EXPECT_NEAR(at("a").x, 100, 1e-3);
}

TEST_F(UIBaseTest, ExitTimeAddsEachGroupThatHasElementsOnce) {
    UIBase& panel =
        enterPanel({{"topElements", {{"elements", {"Canvas/Panel/a", "Canvas/Panel/b"}}, {"time", 0.4}}},
                    {"leftElements", {{"elements", zv::Json::array()}, {"time", 5.0}}},
                    {"onlyFadeElements", {{"elements", {"Canvas/Panel/b"}}, {"time", 0.3}}},
                    {"scaleElements", {{"elements", {"Canvas/Panel/a"}}, {"time", 2.0}}}});
    // The top group adds its 0.4 s once for two elements, the fade group adds 0.3 s, and 0.2 s
    // comes on top, 0.9 s in all. The left group's 5 s do not count because its list is empty, nor
    // do the 2 s of the scale group, although it has an element.
    EXPECT_FLOAT_EQ(panel.exitDuration(), 0.4f + 0.3f + 0.2f);
}

TEST_F(UIBaseTest, AReEnableDuringTheEntryDoesNotShiftThePlace) {
    UIBase& panel = enterPanel({{"rightElements", {{"elements", {"Canvas/Panel/a"}}}}});
    // The panel is switched off in mid-slide, with "a" somewhere between 600 and 100. If the
    // second entry took that position as the place, the element would land too far right.
    runFor(0.1f);
    panel.object().setActive(false);
    panel.object().setActive(true);
    runFor(0.6f);
    EXPECT_NEAR(at("a").x, 100, 1e-3);
}

TEST_F(UIBaseTest, ScaleElementsGrowFromNothingAndFadesFollowThePanelSwitch) {
    enterPanel({{"scaleElements", {{"elements", {"Canvas/Panel/b"}}}},
                {"onlyFadeElements", {{"elements", {"Canvas/Panel/a"}}}},
                {"needFade", false}});
    EXPECT_EQ(element("b").transform().localScale().x, 0.0f);
    EXPECT_EQ(alpha("a"), 1.0f);  // the panel fades nothing
    runFor(0.5f);
    EXPECT_NEAR(element("b").transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(UIBaseTest, ThePulseRunsOnlyWhenAskedAndStopsBackAtScaleOne) {
    UIBase& panel = enterPanel({{"AnimElements", {{"elements", {"Canvas/Panel/a"}}}}, {"IsScaleAnim", true}});
    runFor(0.25f);
    EXPECT_GT(element("a").transform().localScale().x, 1.0f);
    panel.StopScaleLoopObjects();
    // The scale is reset inside the stop call, before another frame runs; the check after 0.3 s
    // more shows that the pulse does not resume.
    EXPECT_NEAR(element("a").transform().localScale().x, 1.0f, 1e-4);
    runFor(0.3f);
    EXPECT_NEAR(element("a").transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(UIBaseTest, ABadGroupOrEasingFailsTheLoadNamingThePlace) {
    // One case misspells a key inside a group, the other names an easing that does not exist. Both
    // must throw LoadError, not fall back to defaults.
    for (const zv::Json& bad : {zv::Json{{"topElements", {{"elemnts", zv::Json::array()}}}},
                                zv::Json{{"momentEaseIn", "Wobbly"}}}) {
        try {
            enterPanel(bad);
            ADD_FAILURE() << "loaded " << bad.dump();
        } catch (const zv::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("Panel"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace zorvane

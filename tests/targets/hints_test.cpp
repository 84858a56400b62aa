// In-level hints and overlays: the water warning's fade, the hint line, the result countdown, fades.
#include <gtest/gtest.h>

#include "platform/locale/system_language.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progress/game_script.hpp"
#include "targets/count_down.hpp"
#include "targets/fadein.hpp"
#include "targets/fadeout.hpp"
#include "targets/hint_active.hpp"
#include "targets/render_text.hpp"
#include "targets/world_text.hpp"
#include "targets_fixture.hpp"
#include "text/water_warning.hpp"

namespace {

using targets_test::TargetsTest;

// Each test builds its objects by hand, lets time pass with frame() for one step or run() for a
// stretch of seconds, and then reads the components' public fields. The language override, the
// game-over flag and the current level are static, so they outlast the objects that used them.
class HintsTest : public TargetsTest {
  protected:
    // The language override and the GameScript flags would otherwise leak into the next test: the
    // countdown test ends with isGameOver raised. They are put back before the base class tears
    // down its own part.
    void TearDown() override {
        zv::clearLanguageOverride();
        zorvane::GameScript::resetFlags();
        TargetsTest::TearDown();
    }
    // The level is stored before the object exists, because the text to show is looked up from
    // Global::currentLevel. Nothing is stepped here, so the components first act in the caller's
    // next frame() or run().
    zv::Object& warning(int level, const char* sceneText) {
        zorvane::Global::currentLevel = level;
        zv::Object& o = zv::Object::create("warning");
        o.addComponent<zv::MeshDrawable>();
        o.addComponent<zorvane::WorldText>().text = sceneText;
        o.addComponent<zorvane::RenderText>();
        return o;
    }
};

TEST_F(HintsTest, WaterWarningShowsTheLevelsTextOverTheLevelAndFades) {
    struct Case {
        int level;
        const char* language;
        bool localized;
    };
    // A warning is replaced only where a text exists for both the level and the language. Korean
    // at level 27 and English at level 3 have none, so both keep the words from the scene.
    for (const Case& c :
         {Case{27, "en", true}, Case{25, "ja", true}, Case{27, "ko", false}, Case{3, "en", false}}) {
        SCOPED_TRACE(::testing::Message() << c.level << " " << c.language);
        zv::setLanguageOverride(c.language);
        zv::Object& o = warning(c.level, "scene text");
        frame();
        const auto& text = o.getComponent<zorvane::WorldText>()->text;
        // The conditional dereferences the lookup only for localized cases, so a case may be
        // marked true only if its level and language really have a text.
        EXPECT_EQ(text, c.localized ? *zorvane::waterWarningText(c.level) : std::string("scene text"));
        auto& mesh = *o.getComponent<zv::MeshDrawable>();
        EXPECT_EQ(mesh.sortingLayerName, "Foreground");
        EXPECT_EQ(mesh.sortingOrder, 50);
        // Destruction takes effect at the end of a frame, so this extra frame clears the warning
        // away before the next case creates another under the same name.
        zv::Object::destroy(&o);
        frame();
    }
    zv::Object& o = warning(28, "scene text");
    // Opacity falls by about 0.1 a second: 0.5 after 5 s. After 11 s it has stopped just above
    // zero, and a further second must leave exactly the same value, hence the exact comparison at
    // the end.
    run(5.0f);
    EXPECT_NEAR(o.getComponent<zv::MeshDrawable>()->color.a, 0.5f, 0.01f);
    run(6.0f);
    const float last = o.getComponent<zv::MeshDrawable>()->color.a;
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 0.01f);
    run(1.0f);
    EXPECT_EQ(o.getComponent<zv::MeshDrawable>()->color.a, last) << "the last opacity stays";
}

// A level played again shows the same picture of its words; another language or size draws anew.
TEST_F(HintsTest, WorldTextDrawsTheSameWordsInTheSameStyleOnce) {
    // Draws one text in its own short-lived object and returns the texture. The object is
    // destroyed before the return, so two equal results mean that the picture was reused across
    // objects.
    auto picture = [&](const char* language, const char* words, int size) {
        zv::setLanguageOverride(language);
        zv::Object& o = zv::Object::create("text");
        auto& mesh = o.addComponent<zv::MeshDrawable>();
        auto& text = o.addComponent<zorvane::WorldText>();
        text.text = words;
        text.fontSize = size;
        frame();
        zv::Texture t = mesh.texture;
        zv::Object::destroy(&o);
        frame();
        return t;
    };
    const zv::Texture first = picture("en", "Mind the water", 48);
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(picture("en", "Mind the water", 48), first);
    // Each entry differs from the first picture in one respect only: language, size or words. A
    // reuse that ignored any of the three would hand back the first texture here.
    for (const zv::Texture& other : {picture("ja", "Mind the water", 48), picture("en", "Mind the water", 40),
                                     picture("en", "Mind", 48)})
        EXPECT_FALSE(other == first);
    EXPECT_GT(first.width(), picture("en", "Mind", 48).width());
}

TEST_F(HintsTest, HintLineAppearsInTheFirstFrameAfterTheLastBottleWent) {
    zv::Object& line = zv::Object::create("hintLine");
    line.setActive(false);
    auto& hint = zv::Object::create("hint").addComponent<zorvane::HintActive>();
    hint.hintLine = &line;
    hint.bottle1 = &zv::Object::create("b1");
    hint.bottle2 = &zv::Object::create("b2");  // bottle3 never assigned
    frame();
    // One bottle gone is not enough. bottle2 still stands, so the line has to stay hidden through
    // the half second that follows.
    zv::Object::destroy(hint.bottle1.get());
    run(0.5f);
    EXPECT_FALSE(line.activeSelf());
    zv::Object::destroy(hint.bottle2.get());
    frame();  // gone at the end of this frame
    EXPECT_FALSE(line.activeSelf());
    // The bottle was still there when the hint looked during the previous frame, so the line can
    // appear only in this one.
    frame();
    EXPECT_TRUE(line.activeSelf());
    EXPECT_FALSE(hint.firstTime);
    // Hiding the line by hand while the bottles are still gone shows that the cleared firstTime,
    // and not the line's own state, prevents a second showing.
    line.setActive(false);
    frame();
    EXPECT_FALSE(line.activeSelf()) << "shown once only";
}

TEST_F(HintsTest, CountdownRaisesTheLevelEndFlagOneSecondAfterThePanelShows) {
    zv::Time::setTimeScale(0);  // shown while paused
    zv::Object& panel = zv::Object::create("panel");
    auto& number = zv::Object::create("count", &panel).addComponent<zv::Text>();
    auto& countdown = panel.addComponent<zorvane::CountDown>();
    countdown.countdown = &number;
    // The first frame must set the time scale back to 1. With the scale left at 0 the count would
    // stand still at 1.5 and the flag would not be raised.
    frame();
    EXPECT_EQ(zv::Time::timeScale(), 1.0f);
    EXPECT_EQ(number.text, "1.5");
    // The two runs enclose the one-second mark: the flag is still down after 0.95 s and up after
    // 1.05 s. The number then goes on counting, below zero as well.
    run(0.95f);
    EXPECT_FALSE(zorvane::GameScript::isGameOver);
    run(0.1f);
    EXPECT_TRUE(zorvane::GameScript::isGameOver);
    EXPECT_EQ(number.text, "0.5");
    run(1.0f);
    EXPECT_EQ(number.text, "-0.5");

    // The flag is static and stays raised until something lowers it, so it is lowered by hand
    // before the next check.
    zorvane::GameScript::isGameOver = false;
    auto& quick = zv::Object::create("quick").addComponent<zorvane::CountDown>();
    quick.timeLeft = 0.5f;
    frame();
    EXPECT_TRUE(zorvane::GameScript::isGameOver) << "set on the panel's first frame";
}

TEST_F(HintsTest, SpriteFadesOutOverTwelveSecondsAndImageFadesInOnceShown) {
    zv::Object& cloud = zv::Object::create("cloud");
    auto& sprite = cloud.addComponent<zv::SpriteRenderer>();
    cloud.addComponent<zorvane::Fadeout>();
    // The fade takes twelve seconds, so half of it leaves an opacity of 0.5.
    run(6.0f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.01f);

    zv::Object& veil = zv::Object::create("veil");
    auto& image = veil.addComponent<zv::Image>();
    veil.addComponent<zorvane::Fadein>();
    frame();
    EXPECT_FLOAT_EQ(image.color.a, 0.05f);
    // The ramp climbs 0.05 about every 0.05 s, so half a second adds some ten steps to the first
    // 0.05. The tolerance of 0.051 allows for one step more or less.
    run(0.5f);
    EXPECT_NEAR(image.color.a, 0.55f, 0.051f);
    run(1.0f);
    EXPECT_NEAR(image.color.a, 0.95f, 1e-4f) << "19 steps of 0.05 in single precision";
    // No frame runs between the two calls, so switching the object off and on is by itself enough
    // to restart the ramp.
    veil.setActive(false);
    veil.setActive(true);
    frame();
    EXPECT_FLOAT_EQ(image.color.a, 0.05f) << "shown again: a fresh ramp";
}

}  // namespace

// The bottle's rules: counting on the floor once, breaking, winning at the target, water, clinks.
#include <gtest/gtest.h>

#include "core/panel_text.hpp"
#include "monetization/shop_script.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/text.hpp"
#include "progress/progress_rules.hpp"
#include "targets/explodable.hpp"
#include "targets_fixture.hpp"
#include "text/localized_texts.hpp"

namespace {

using targets_test::TargetsTest;
using zorvane::GameManager;
using zorvane::Global;
using zorvane::Pig;

// Most tests here call the bottle's collision and trigger handlers directly, with a ground or
// water object made in SetUp, and use run() only where a delay matters. Results show up in the
// static Global counters, in the panels' active state, in the stored preferences and in the log.
class PigTest : public TargetsTest {
  protected:
    // The defaults make a single landing win: the target is one bottle, with three balls for the
    // level. Tests that need several landings raise the target first. The panels are static
    // GameManager members, so each test gets fresh objects for them.
    void SetUp() override {
        TargetsTest::SetUp();
        zv::Prefs::setInt("SOUND", 1);
        Global::currentLevel = 7;
        Global::target = 1;
        Global::TotalbirdCount = 3;
        panel = &zv::Object::create("gameOverPanel");
        failed = &zv::Object::create("gameFailed");
        pause = &zv::Object::create("pauseBtn");
        GameManager::blackBg2 = &zv::Object::create("blackBg");
        GameManager::txt2 = &zv::Object::create("txt");
        GameManager::txt2->addComponent<zv::Text>();
        GameManager::gameFailed2 = failed;
        GameManager::gameFailedMsg2 = &zv::Object::create("gameFailedMsg");
        GameManager::gameFailedMsg2->addComponent<zv::Text>();
        // These start hidden because a showing panel is itself a signal: bottles that land or
        // drown later see it and do not present the result again.
        for (zv::Object* o : {panel.get(), failed.get(), GameManager::blackBg2.get()}) o->setActive(false);
        ground = &makeGround();
        water = &zv::Object::create("water");
        water->setTag("water");
        water->addComponent<zv::BoxCollider2D>().setTrigger(true);
    }
    /// A bottle wired to the panels, started.
    Pig& bottle(const char* name, zv::Vec2 at = {0, 3}) {
        zv::Object& o = makeBottle(at, name);
        // Without gravity the bottle hangs where it was placed, so it touches ground or water only
        // when a test says so.
        o.getComponent<zv::Rigidbody2D>()->setGravityScale(0);
        Pig& pig = *o.getComponent<Pig>();
        pig.broke = targets_test::makeClip("break");
        pig.gameOverPanel = panel;
        pig.pauseBtn = pause;
        // Every bottle gets its own star0, hidden at first, so a test can tell which bottle's
        // handler switched one on.
        pig.star0 = &zv::Object::create("star0");
        pig.star0->setActive(false);
        // The bottle's start step runs in this frame. Anything it reads there, such as the chosen
        // can skin, must be set before bottle() is called.
        frame();
        return pig;
    }
    // Only the collider is filled in; the other collision fields keep their defaults. The other
    // object must own a collider.
    static zv::Collision2D touching(zv::Object& other) {
        zv::Collision2D c;
        c.collider = other.getComponent<zv::Collider2D>();
        return c;
    }
    /// An audio manager object with its twelve sources, started.
    zorvane::AudioManager& audioManager() {
        zv::Object& o = zv::Object::create("AudioManager");
        // The sources go on before the manager, so that all of them are present when it starts in
        // the frame below.
        for (int i = 0; i < zorvane::AudioManager::kSourceCount; ++i)
            o.addComponent<zv::AudioSource>().setClip(targets_test::makeClip("fx"));
        auto& m = o.addComponent<zorvane::AudioManager>();
        frame();
        return m;
    }
    // Counts lines equal to the given text from end to end; a line that merely contains it is not
    // counted.
    int logCount(std::string_view line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), std::string(line)));
    }

    zv::Handle<zv::Object> panel, failed, pause, ground, water;
};

TEST_F(PigTest, StartsWithTheCanSkinAndBreaksOnlyAlongItsOutline) {
    // The skin choice is static. It has to be in place before the bottle starts and is cleared
    // straight afterwards, so that later bottles keep their own look.
    zorvane::ShopScript::selectedCanSprite = zv::Sprite::load("bottle_2");
    Pig& pig = bottle("b");
    zorvane::ShopScript::selectedCanSprite = {};
    EXPECT_TRUE(pig.object().getComponent<zv::SpriteRenderer>()->sprite == zv::Sprite::load("bottle_2"));
    // The polygon collider is switched off but still present: its outline serves for cutting the
    // bottle into pieces, not for contacts.
    EXPECT_FALSE(pig.object().getComponent<zv::PolygonCollider2D>()->enabled());
    EXPECT_TRUE(pig._explodable);
    EXPECT_TRUE(pig.audioSource);
    EXPECT_EQ(pig.audioSource->getClip(), pig.broke);
}

TEST_F(PigTest, BottleIsCountedSoundedAndBrokenOnceHoweverOftenItLands) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        // The second round needs a count of zero and empty lists again. The target of 5 keeps the
        // single counted landing from winning.
        Global::reset();
        Global::target = 5;
        zv::Prefs::setInt("SOUND", sound);
        Pig& pig = bottle("b");
        zv::Handle<zv::Object> held = pig.object().handle();
        pig.onCollisionEnter2D(touching(*ground));
        EXPECT_EQ(pig.audioSource->isPlaying(), sound == 1);
        // Stopping the clip first means that a sound heard after the next landing could only have
        // been started by that landing.
        pig.audioSource->stop();
        pig.onCollisionEnter2D(touching(*ground));
        EXPECT_FALSE(pig.audioSource->isPlaying()) << "a second landing is silent";
        EXPECT_EQ(Global::count, 1);
        EXPECT_TRUE(Global::isBottleCollission);
        ASSERT_EQ(Global::botList.size(), 1u);
        // The wait of 0.45 s and then 0.1 s encloses the half-second delay. The handle turns empty
        // once the object is gone, which makes it safe to test after the break.
        run(0.45f);
        EXPECT_TRUE(held);
        run(0.1f);
        EXPECT_FALSE(held) << "broken half a second after it landed";
        ASSERT_EQ(Global::brokenBotList.size(), 1u);
        ASSERT_TRUE(Global::brokenBotList[0]);
        EXPECT_FALSE(Global::brokenBotList[0]->fragments.empty());
        // The pieces would otherwise remain in the world while the second round runs.
        Global::brokenBotList[0]->deleteFragments();
        frame();
    }
}

TEST_F(PigTest, TheContactThatReachesTheTargetPresentsTheWinOnce) {
    // With a target of 2 the first contact gives a count of 1 and no panel, and the second reaches
    // 2 and wins. The third still raises the count to 3 but finds the panel active, so the stars
    // line is logged once.
    Global::target = 2;
    Pig& first = bottle("b1", {-1, 3});
    Pig& second = bottle("b2", {0, 3});
    Pig& third = bottle("b3", {1, 3});
    first.onCollisionEnter2D(touching(*ground));
    EXPECT_FALSE(panel->activeSelf());
    second.onCollisionEnter2D(touching(*ground));
    third.onCollisionEnter2D(touching(*ground));
    EXPECT_EQ(Global::count, 3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(GameManager::blackBg2->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(zorvane::getPanelText(GameManager::txt2), zorvane::getLevelClearedText());
    EXPECT_EQ(logCount("Show Stars3"), 1) << "later bottles see the panel showing";
    EXPECT_EQ(zv::Prefs::getInt("level7"), 3);
}

TEST_F(PigTest, StarsFollowTheBallsLeftAndNeverLowerTheStoredResult) {
    struct Case {
        int level, thrown, stored, expected;
    };
    // With three balls the stars are the balls left plus one: 1 thrown gives 3, 2 gives 2, 3 gives
    // 1. Level 135 earns 3 even with all thrown. At level 8 the same three throws would earn 1,
    // but the stored 3 is kept.
    for (const Case& c :
         {Case{7, 1, 0, 3}, Case{7, 2, 0, 2}, Case{7, 3, 0, 1}, Case{135, 3, 0, 3}, Case{8, 3, 3, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.level << " " << c.thrown);
        Global::currentLevel = c.level;
        Global::birdCount = c.thrown;
        // Each case must win afresh. A count left over would miss the start from zero, and a panel
        // still showing would keep the stars from being presented and stored.
        Global::count = 0;
        Global::botList.clear();
        panel->setActive(false);
        zv::Prefs::setInt(zorvane::getLevelKey(c.level), c.stored);
        bottle("b").onCollisionEnter2D(touching(*ground));
        EXPECT_EQ(zv::Prefs::getInt(zorvane::getLevelKey(c.level)), c.expected);
    }
}

TEST_F(PigTest, WaterFailsTheLevelWithoutCountingOrBreaking) {
    Pig& pig = bottle("b");
    zv::Handle<zv::Object> held = pig.object().handle();
    pig.onTriggerEnter2D(*water->getComponent<zv::Collider2D>());
    // Falling into water shows the failure panel and the empty-star picture and hides the pause
    // button, all from this one trigger call.
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_TRUE(pig.star0->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(zorvane::getPanelText(GameManager::gameFailedMsg2), zorvane::getLevelFailedText());

    // A second bottle in the water with the panel showing changes only the title.
    pig.star0->setActive(false);
    // Blanking the title proves that the second bottle writes it again, while the star switched
    // off above must stay off.
    zorvane::setPanelText(GameManager::gameFailedMsg2, "");
    bottle("b2").onTriggerEnter2D(*water->getComponent<zv::Collider2D>());
    EXPECT_FALSE(pig.star0->activeSelf());
    EXPECT_EQ(zorvane::getPanelText(GameManager::gameFailedMsg2), zorvane::getLevelFailedText());
    // A second is twice the delay between landing and breaking, so a break wrongly scheduled by
    // the water would have happened by now.
    run(1.0f);
    EXPECT_EQ(Global::count, 0);
    EXPECT_TRUE(held);
}

TEST_F(PigTest, ABottleThatIsDownRollingOnIntoTheWaterFailsNothing) {
    // One landing must not win here; otherwise the win itself, and not the landed state, could
    // explain why the water has no effect.
    Global::target = 2;
    Pig& first = bottle("b");
    first.onCollisionEnter2D(touching(*ground));
    first.onTriggerEnter2D(*water->getComponent<zv::Collider2D>());
    EXPECT_FALSE(failed->activeSelf());
    bottle("b2").onCollisionEnter2D(touching(*ground));
    EXPECT_TRUE(panel->activeSelf()) << "the second bottle down wins";
    EXPECT_FALSE(failed->activeSelf());
}

TEST_F(PigTest, BottleClinksAtMostFourTimesAndNotWhileTheLevelSettles) {
    auto& manager = audioManager();
    zv::AudioSource& clink = *manager.bottleBottle;
    Pig& pig = bottle("b");
    // A ball retagged as "pig" stands in for another bottle or a fragment, since the tag decides
    // which sound a contact makes.
    zv::Object& fragment = makeBall({4, 4}, {}, 0);
    fragment.setTag("pig");
    auto clinks = [&] {
        // Stopping first makes the returned value describe this contact alone and not the tail of
        // the one before.
        clink.stop();
        pig.onCollisionEnter2D(touching(fragment));
        return clink.isPlaying();
    };
    EXPECT_FALSE(clinks()) << "silent in the first two seconds";
    // This passes the two silent seconds. The contact made during them does not use up one of the
    // four clinks, as the loop below still hears all four.
    run(2.1f);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(clinks()) << "clink " << i;
    EXPECT_FLOAT_EQ(clink.getVolume(), 2.0f);
    EXPECT_FALSE(clinks()) << "the fifth clink is silent";

    zv::Object& ball = makeBall({6, 4}, {}, 0);
    // A ball's contact sounds through a different source and is not held back by the used-up
    // clinks.
    pig.onCollisionEnter2D(touching(ball));
    EXPECT_TRUE(manager.ballToBottle->isPlaying());
}

}  // namespace

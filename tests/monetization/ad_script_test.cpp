// The ad service in the shipped level scenes, on a scripted network: the interstitial's retry
// budget, the once-per-visit level end, the replay without an advertisement, the pause cadence
// across levels, the skip-level offer after the try budget, and the space bar during a video.

#include "monetization/ad_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "progress/flow_fixture.hpp"
#include "progress/game_play_controller.hpp"
#include "progress/game_script.hpp"
#include "progress/menuctrl.hpp"

namespace zorvane {
namespace {

// Each test scripts the network's answers, enters a level with the long-lived services running,
// moves time on by frames and then reads the state of AdScript and the captured log. The ad flags,
// the GameManager statics and the chosen network outlive a single test, so they are reset on both
// sides: in start and again in TearDown.
class AdScriptTest : public flowtest::FlowFixture {
  protected:
    void TearDown() override {
        zv::AdNetwork::selectBackend("none");
        AdScript::resetFlags();
        GameManager::resetStatics();
        FlowFixture::TearDown();
    }
    // The long-lived services on `network`, then `level` entered as from the level selection.
    void start(const std::string& network, const std::string& level = "LEVEL2") {
        // The script has to be chosen and the statics cleared before the ad service is created,
        // because its loads draw on the network from then on. The services get a frame of their
        // own before the level is entered.
        zv::AdNetwork::selectScript(network);
        AdScript::resetFlags();
        GameManager::resetStatics();
        for (const char* name : {"scene_loader", "ad_service"}) zv::Prefab::load(name).instantiate();
        frame();
        zv::SceneManager::loadSceneNow(level);
        runFor(0.5f);
    }
    AdScript& ads() { return *AdScript::instance; }
    // Counts whole-line matches, so a log line with extra text around the words does not count.
    int count(const std::string& line) { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // An empty handle counts as not shown. The test reads the object's own active flag, so a
    // hidden parent does not make it false.
    bool shown(const zv::Handle<zv::Object>& o) { return o && o->activeSelf(); }
    // Waits for a scene load to finish (the overlay takes a while).
    void waitFor(const std::string& name) {
        // When a level reloads itself the scene name does not change, so the caller must clear
        // GameManager::instance first; otherwise the old level satisfies the condition at once. A
        // failed assertion here leaves this helper but not the calling test.
        ASSERT_TRUE(engine.runUntil([&] { return scene() == name && GameManager::instance; }, 10))
            << name << " (in " << scene() << "); last log: " << (log.empty() ? "" : log.back());
        runFor(0.2f);
    }
};

TEST_F(AdScriptTest, OneServicePerRunAndTestModeUsesTheNetworksTestUnits) {
    start("");
    AdScript* first = AdScript::instance.get();
    zv::Json service = zv::Prefab::load("ad_service").json();
    // The index relies on the ad script being the first component in the prefab's JSON.
    service["components"][0]["testMode"] = true;
    zv::Prefab::fromJson("ad_service_test", service).instantiate();
    frame();
    EXPECT_EQ(AdScript::instance.get(), first) << "a second copy removes itself";
    EXPECT_EQ(zv::findObjectsOfType<AdScript>().size(), 1u);

    // The first service must be gone before the test copy is created, or that copy would remove
    // itself like the one above.
    zv::Object::destroy(&first->object());
    frame();
    AdScript& test = *zv::Prefab::fromJson("ad_service_test", service).instantiate().getComponent<AdScript>();
    for (const std::string* id :
         {&test.skipLeveladmobRewardedID, &test.ballUnlockID, &test.canUnlockID, &test.slingUnlockID})
        EXPECT_EQ(*id, "zorvane/rewarded/test");
    EXPECT_EQ(test.admobBannerID, "zorvane/banner/test");
    EXPECT_EQ(test.mediumBannerId, "zorvane/banner/test");
    EXPECT_EQ(test.admobInitID, "zorvane/interstitial/test");
    EXPECT_EQ(test.getBalladmobRewardedInterstitialID, "zorvane/rewarded-interstitial/test");
    EXPECT_EQ(test.appOpenAdAdmobID, "zorvane/app-open/test");
}

TEST_F(AdScriptTest, ARewardedRequestChoosesItsUnitByName) {
    start("");
    struct Case {
        const char* name;
        bool forBall;
        std::string unit;
    };
    // A known name decides the unit whatever the flag says, as "can" with forBall set shows. With
    // an empty name the flag matters: false gives the skip-level unit, true gives no unit. An
    // unknown name such as "hat" gives none either.
    const Case cases[] = {
        {"ball", false, ads().ballUnlockID},
        {"can", true, ads().canUnlockID},
        {"sling", false, ads().slingUnlockID},
        {"", false, ads().skipLeveladmobRewardedID},
        {"", true, ""},
        {"hat", false, ""},
    };
    for (const Case& c : cases) {
        int failed = 0;
        ads().RequestRewarded(nullptr, c.forBall, c.name, nullptr, [&] { ++failed; });
        EXPECT_EQ(ads().rewardedAd->unitId(), c.unit) << c.name;
        frame();
        EXPECT_EQ(failed, 1) << c.name << ": nothing fills, the shop's fail callback hears of it";
    }
}

TEST_F(AdScriptTest, FourFailedInterstitialLoadsInARowStopLoadingForTheRun) {
    struct Case {
        int failures;
        bool loaded;
    };
    // With three failures the fourth request meets the fill and the counter stays at 3. With four,
    // the fill is the fifth answer and is not asked for, so the counter stops at 4 with nothing
    // loaded.
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        std::string network;
        for (int i = 0; i < c.failures; ++i) network += "interstitial no-fill\n";
        network += "interstitial fill\n";
        start(network);
        runFor(2);
        EXPECT_EQ(ads().interstitial->isLoaded(), c.loaded) << c.failures << " failures";
        EXPECT_EQ(ads()._numberOfLoadTry, c.failures);
        // Without this the service made by the next start would be a second copy and remove
        // itself.
        zv::Object::destroy(&ads().object());
        frame();
    }
}

TEST_F(AdScriptTest, TheLevelEndShowsTheMediumRectangleAndOneInterstitialPerVisit) {
    // Each load takes the next line of its format. The second interstitial line feeds the showing
    // that follows resetData.
    start("banner fill\nbanner fill\ninterstitial fill close 1\ninterstitial fill close 1\n");
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    GameScript::isGameOver = true;  // the result countdown has run out
    runFor(3);
    EXPECT_TRUE(ads().bannerViewM->isVisible());
    EXPECT_EQ(count("HandleAdOpened event received"), 1);
    EXPECT_EQ(count("HandleAdClosed event received"), 1);
    EXPECT_TRUE(shown(gm->retry) && shown(gm->menu)) << "the result buttons are up";
    runFor(3);
    EXPECT_EQ(count("HandleAdOpened event received"), 1) << "however long the flag stays set";
    // isGameOver is still set, so clearing the service's own record is enough to bring on the
    // second showing.
    ads().resetData();
    runFor(1);
    EXPECT_EQ(count("HandleAdOpened event received"), 2) << "after resetData it may happen once more";
}

TEST_F(AdScriptTest, WithNothingLoadedTheLevelEndRevealsTheResultButtons) {
    start("");
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    // Hidden beforehand, so that finding them active later proves the level end revealed them.
    gm->retry->setActive(false);
    gm->menu->setActive(false);
    GameScript::isGameOver = true;
    frame();
    frame();
    EXPECT_FALSE(ads().bannerViewM->isVisible());
    EXPECT_TRUE(shown(gm->retry) && shown(gm->menu));
    EXPECT_EQ(count("HandleAdOpened event received"), 0);
}

TEST_F(AdScriptTest, AReplayReloadsTheLevelOnceWithoutAnAdvertisement) {
    start("interstitial fill close 1\n");
    int loads = 0;
    std::string last = scene();
    GameScript::sceneName = "LEVEL2";
    GameScript::isReplay = true;
    zv::Handle<GameManager> before = GameManager::instance;
    for (int i = 0; i < 120; ++i) {
        frame();
        // The instance can be empty between two scenes, so a load counts when a different, live
        // GameManager appears. Moving the handle on keeps the same level from being counted again
        // in later frames.
        if (GameManager::instance.get() != before.get() && GameManager::instance) {
            ++loads;
            before = GameManager::instance;
        }
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(scene(), "LEVEL2");
    EXPECT_EQ(count("HandleAdOpened event received"), 0);
    EXPECT_TRUE(ads().interstitial->isLoaded()) << "kept for the next moment";
}

TEST_F(AdScriptTest, EveryThirdPauseOfTheRunAsksForAnInterstitialAcrossLevels) {
    start("interstitial fill close 0.5\ninterstitial fill close 0.5\ninterstitial fill close 0.5\n");
    auto pauseAndResume = [&] {
        // Looked up on every call, because loading LEVEL3 replaces the controller.
        auto* c = zv::findObjectOfType<GamePlayController>();
        ASSERT_TRUE(c);
        c->pause();
        // One second outlasts the half-second interstitial, so it has closed before the game
        // resumes.
        runFor(1);
        c->resume();
        frame();
    };
    pauseAndResume();
    pauseAndResume();
    EXPECT_EQ(count("HandleAdOpened event received"), 0);
    // Changing level between the second and third pause shows that the count is kept across
    // levels: two pauses in LEVEL2 and one in LEVEL3 make three.
    zv::SceneManager::loadSceneNow("LEVEL3");
    runFor(0.5f);
    pauseAndResume();
    EXPECT_EQ(count("HandleAdOpened event received"), 1) << "the third pause of the run";
    pauseAndResume();
    pauseAndResume();
    EXPECT_EQ(count("HandleAdOpened event received"), 1);
    pauseAndResume();
    EXPECT_EQ(count("HandleAdOpened event received"), 2) << "the sixth";
}

TEST_F(AdScriptTest, TheSkipOfferComesUpOnceTheTryBudgetIsUsed) {
    // Level 141 stands in as level 5's scene under its own number (budget 2 from 141 on).
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/assets/scenes/LEVEL5.json");
    zv::Json level = zv::Json::parse(in);
    // A std::function lets the lambda call itself. It walks objects and arrays to any depth, so
    // currentLevel is replaced wherever the scene nests it.
    std::function<void(zv::Json&)> renumber = [&](zv::Json& j) {
        if (j.is_object()) {
            if (j.contains("currentLevel")) j["currentLevel"] = 141;
            for (auto& [k, v] : j.items()) renumber(v);
        } else if (j.is_array()) {
            for (auto& v : j) renumber(v);
        }
    };
    renumber(level);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // start loads the scene.
    std::ofstream(flowtest::scratchDir() / "scenes" / "LEVEL141.json") << level.dump();

    struct Case {
        const char* scene;
        int replays;
    };
    for (const Case c : {Case{"LEVEL5", 3}, Case{"LEVEL141", 2}}) {
        SCOPED_TRACE(c.scene);
        // Clears the tries and the skip flag left by the previous case, which start does not
        // reset.
        Global::reset();
        start("", c.scene);
        for (int i = 1; i <= c.replays; ++i) {
            // Checked before each replay, so the offer must come with the last one and no earlier:
            // for LEVEL141 it is still off before replay 2 and on after it.
            EXPECT_FALSE(Global::isSkipActive) << "before replay " << i;
            auto* m = zv::findObjectOfType<menuctrl>();
            ASSERT_TRUE(m);
            // Lets waitFor tell the reloaded level from the present one, which has the same scene
            // name.
            GameManager::instance.reset();
            m->Load(0);
            waitFor(c.scene);
        }
        EXPECT_TRUE(Global::isSkipActive);
        zv::Object::destroy(&ads().object());
        frame();
    }
}

TEST_F(AdScriptTest, TheSpaceBarClosesOnlyARewardedVideo) {
    // The video carries no reward and would close by itself after two seconds, so an end within a
    // frame or so comes from the key.
    start("rewarded-interstitial fill close 2\n");
    runFor(0.5f);
    ASSERT_TRUE(AdScript::rewardLoaded);
    GameManager::gameState = GameState::Playing;
    zv::InputFeed::keyDown(zv::Key::Space);
    frame();
    // Released and given a frame, so the later keyDown is a fresh press.
    zv::InputFeed::keyUp(zv::Key::Space);
    frame();
    EXPECT_EQ(GameManager::gameState, GameState::Playing) << "space in play is the player's, not the ad's";
    ads().ShowRewardedInterstitialAd();
    frame();
    EXPECT_EQ(GameManager::gameState, GameState::Rewared_Video_Started);
    zv::InputFeed::keyDown(zv::Key::Space);
    frame();
    zv::InputFeed::keyUp(zv::Key::Space);
    EXPECT_EQ(GameManager::gameState, GameState::Rewared_Video_InCompleted);
    EXPECT_FALSE(AdScript::continueReward);
}

}  // namespace
}  // namespace zorvane

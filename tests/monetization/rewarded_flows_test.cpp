// The rewarded journeys through the real components on a scripted ad network: the skip-level offer
// after the try budget (watched, closed early, not available), the level a skip leads to, and the
// extra ball after a narrow loss (granted and won with, dismissed early, rewarded late).

#include "rewarded_fixture.hpp"

#include "monetization/pop_up_manager.hpp"
#include "monetization/rewarded_ads_loading.hpp"
#include "progress/scene_loader.hpp"

namespace {

using namespace rewardedtest;
using zorvane::AdScript;
using zorvane::GameManager;
using zorvane::GameState;
using zorvane::Global;
using zorvane::PopUpManager;

// Misses and hits of fixture level 901 (pull offsets from the bands' rest point).
const char* const kMiss = "-0.6,-0.2";
const char* const kHit = "-1.45,-0.4";

// Every other load of the run finds nothing; the tests name the rewarded outcomes they need.
std::string network(const std::string& rewarded) {
    return "app-open no-fill\n" + rewarded;
}

class SkipLevel : public RewardedFixture {
  protected:
    // Level 5 replayed from the pause panel until its try budget is used up: the skip button is up.
    void replayUntilTheSkipOffer(const std::string& rewarded) {
        start("LEVEL5", network(rewarded));
        for (int i = 0; i < 3; ++i) {
            runFor(1);
            ASSERT_TRUE(play("tap Canvas/PauseUI/replayBtn\n"));
            runFor(2);  // the level loads again behind the overlay
        }
        ASSERT_TRUE(shown(PopUpManager::skipbtn)) << "no skip button after three replays";
        ASSERT_TRUE(
            play("tap Canvas/PopUps/skipButton\n0.5 tap Canvas/PopUps/skipPopup/box/watchVideoBtn\n"));
    }
    static std::string status() { return textOf("Canvas/PopUps/skipPopup/box/status"); }
};

TEST_F(SkipLevel, AWatchedVideoRecordsTheLevelAndLoadsTheNextOne) {
    replayUntilTheSkipOffer("rewarded fill 0.5 reward 2 close 3\n");
    ASSERT_TRUE(runUntil([] { return status() == "Watch Ad Now"; }, 5));
    EXPECT_EQ(GameManager::gameState, GameState::Rewared_Video_Started);
    EXPECT_EQ(Global::noOfTries, 0);
    ASSERT_TRUE(runUntil([] { return status() == "Skipping Current Level..."; }, 5));
    ASSERT_TRUE(play("wait-scene LEVEL6 5\n"));
    ASSERT_TRUE(zv::Prefs::hasKey("level5"));
    EXPECT_EQ(zv::Prefs::getInt("level5", -1), 0) << "a skipped level counts as passed without stars";
    EXPECT_TRUE(logged("Reward Given..."));
}

TEST_F(SkipLevel, AVideoClosedEarlyPutsTheLevelBackInPlayWithoutTheButton) {
    replayUntilTheSkipOffer("rewarded fill 0.5 close 1\n");
    ASSERT_TRUE(runUntil([] { return status() == "Rewarded Ad Skipped..."; }, 6));
    EXPECT_TRUE(logged("Reward Lost..."));
    ASSERT_TRUE(runUntil([] { return GameManager::gameState == GameState::Playing; }, 3));
    EXPECT_FALSE(shown(PopUpManager::skipbtn));
    EXPECT_FALSE(shown(PopUpManager::watchVideoPup));
    EXPECT_FALSE(Global::isSkipActive);  // the budget starts again
    EXPECT_EQ(Global::noOfTries, 0);
    EXPECT_FALSE(zv::Prefs::hasKey("level5"));
}

TEST_F(SkipLevel, AVideoThatDoesNotComeSaysSoAndKeepsTheBudget) {
    replayUntilTheSkipOffer("rewarded no-fill 0.5\n");
    ASSERT_TRUE(runUntil([] { return status() == "sorry Ad Not Availabel"; }, 3));
    ASSERT_TRUE(runUntil([] { return GameManager::gameState == GameState::Playing; }, 3));
    EXPECT_TRUE(Global::isSkipActive) << "the next visit raises the button again";
    EXPECT_EQ(zv::SceneManager::activeSceneName(), "LEVEL5");
}

// A skip goes where the next-level button goes, across the worlds too.
TEST_F(SkipLevel, TheNextLevelRuleDecidesWhereASkipLeads) {
    const std::pair<int, const char*> cases[] = {
        {12, "LEVEL113"}, {24, "LEVEL213"}, {150, "LEVEL13"}, {224, "LEVEL25"}, {7, "LEVEL8"}};
    for (const auto& [level, next] : cases) {
        SCOPED_TRACE(level);
        std::ofstream(scratchDir() / (std::string(next) + ".json")) << R"({"version": 1, "objects": []})";
        writeLevel(level, 2);
        zv::Prefs::setInt("level" + std::to_string(level), level == 7 ? 2 : -1);
        zorvane::resetLevelPlayState();
        start("LEVEL" + std::to_string(level), network(""));
        AdScript::instance->SkippingLevel();
        ASSERT_TRUE(play(std::string("wait-scene ") + next + " 5\n"));
        // A level won before keeps its stars; one never won counts as passed.
        EXPECT_EQ(zv::Prefs::getInt("level" + std::to_string(level)), level == 7 ? 2 : 0);
    }
}

class ExtraBall : public RewardedFixture {
  protected:
    // Level 901 missed three times with the extra-ball video `rewardedInterstitial` loaded.
    void missEveryBall(const std::string& rewardedInterstitial, const std::string& level = "LEVEL901") {
        start(level, network(rewardedInterstitial));
        ASSERT_TRUE(runUntil([] { return AdScript::rewardLoaded; }, 3));
        ASSERT_TRUE(
            play(std::string("pull ") + kMiss + "\npull " + kMiss + "\npull " + kMiss + "\nwait-result\n"));
    }
};

TEST_F(ExtraBall, AWatchedVideoBringsABallThatCanWinTheLevel) {
    missEveryBall("rewarded-interstitial fill 0 reward 1 close 2\n");
    ASSERT_TRUE(shown(gm().rewardCanvas)) << "two bottles still needed: the extra ball is offered";
    EXPECT_FALSE(shown(gm().gameFailed));
    EXPECT_EQ(textOf("rewardTxt"), "Ball is Ready to be Granted, Rewarded Ad Showing...");
    // The countdown asks for the video; the reward brings the ball, which wins.
    ASSERT_TRUE(play(std::string("pull ") + kHit + "\nwait-result\n", 30));
    EXPECT_TRUE(shown(gm().gameOverPanel));
    EXPECT_TRUE(Global::rewardUsed);
    EXPECT_TRUE(logged("Grant Ball now To User..."));
    EXPECT_EQ(Global::birdCount, 4);
}

TEST_F(ExtraBall, AVideoDismissedEarlyShowsTheFailedPanel) {
    missEveryBall("rewarded-interstitial fill 0 close 1\n");
    ASSERT_TRUE(shown(gm().rewardCanvas));
    ASSERT_TRUE(runUntil([] { return shown(gm().gameFailed); }, 10));
    EXPECT_TRUE(logged("VideoIncomplete Lost..."));
    EXPECT_FALSE(shown(gm().rewardCanvas));
}

TEST_F(ExtraBall, ARewardArrivingJustAfterTheDismissalStillCounts) {
    missEveryBall("rewarded-interstitial fill 0 close 1 reward 1.8\n");
    ASSERT_TRUE(runUntil([] { return Global::rewardUsed; }, 10)) << "the extra ball comes up";
    ASSERT_TRUE(runUntil([this] { return logged("HandleRewardedAdClosed event received"); }, 3));
    EXPECT_TRUE(logged("Reward Given..."));
    EXPECT_FALSE(logged("VideoIncomplete Lost..."));
    EXPECT_FALSE(shown(gm().gameFailed));
}

TEST_F(ExtraBall, ThreeBottlesShortAndLevels135And213AreNotOffered) {
    const std::pair<int, int> cases[] = {{903, 3}, {135, 2}, {213, 2}};  // level, bottles needed
    for (const auto& [level, target] : cases) {
        SCOPED_TRACE(level);
        writeLevel(level, target);
        zorvane::resetLevelPlayState();
        missEveryBall("rewarded-interstitial fill 0\n", "LEVEL" + std::to_string(level));
        EXPECT_TRUE(shown(gm().gameFailed));
        EXPECT_FALSE(shown(gm().rewardCanvas));
    }
}

}  // namespace

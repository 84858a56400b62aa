// The ad layer through its scripted and none backends: answers come at the start of a frame, in
// time order, only to objects that still exist; a full-screen advertisement holds the game.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/ad_network.hpp"
#include "platform/ads/ad_objects.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/time.hpp"

namespace zv {
namespace {

// Steps the engine by a fixed sixtieth of a second, so a delay in a script becomes a frame count:
// 0.5 s is 30 frames. A test selects a script, creates ad objects, and counts or records the
// callbacks that come as frames run. Each load takes the next scripted outcome of its own format.
// The selected network is shared by the whole process, so it has to be put back to "none" after
// use.
constexpr float kFrame = 1.0f / 60.0f;

class AdNetworkTest : public ::testing::Test {
  protected:
    // Ad objects are locals of the test bodies, so they are gone before the network is swapped
    // here. The engine, a member, is still alive at this point.
    void TearDown() override { AdNetwork::selectBackend("none"); }
    // Starts an engine on a scripted network.
    void start(const std::string& script) {
        // The network is chosen before the engine is created. The second argument is the name that
        // script errors carry, as in "s:1: ...".
        AdNetwork::selectScript(script, "s");
        engine = std::make_unique<Engine>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame(kFrame);
    }
    std::unique_ptr<Engine> engine;
    std::vector<std::string> log;
};

TEST_F(AdNetworkTest, LoadsTakeTheirFormatsOutcomesInTurnAndAnswerAtTheStartOfAFrame) {
    start("interstitial fill 0.5\ninterstitial no-fill\nrewarded silent\n");
    InterstitialAd ad(AdNetwork::testUnitId(AdFormat::Interstitial));
    ad.onLoaded = [&] { log.push_back("loaded@" + std::to_string(Time::frameCount())); };
    ad.onFailedToLoad = [&](const AdError& e) { log.push_back("failed: " + e.message); };
    ad.load();
    EXPECT_TRUE(log.empty()) << "nothing is answered from inside the call";
    // 29 frames are about 0.483 s, just short of the scripted 0.5 s. The two frames after them
    // pass it with one to spare, so rounding in the summed time cannot decide the result.
    frames(29);
    EXPECT_TRUE(log.empty() && !ad.isLoaded());
    frames(2);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(ad.isLoaded());
    ad.load();  // the second outcome: no fill, at once
    frames(1);
    EXPECT_EQ(log.back(), "failed: no fill for 'zorvane/interstitial/test'");
    // The rewarded line still waiting in the script does not serve this load, because outcomes are
    // queued by format.
    ad.load();  // the queue is empty: no fill
    frames(1);
    EXPECT_EQ(log.size(), 3u);

    RewardedAd silent(AdNetwork::testUnitId(AdFormat::Rewarded));
    // Each callback that could fire writes to the same log, so one size check after 600 frames, or
    // 10 s, covers them all.
    silent.onLoaded = silent.onOpening = [&] { log.push_back("answered"); };
    silent.onFailedToLoad = [&](const AdError&) { log.push_back("answered"); };
    silent.load();
    frames(600);
    EXPECT_EQ(log.size(), 3u) << "a silent network never answers";
}

TEST_F(AdNetworkTest, UnknownUnitsFailNamingTheUnit) {
    start("interstitial fill\ninterstitial fill\ninterstitial fill\n");
    struct Case {
        std::string unit;
        std::string message;
    };
    // A unit has to match the format of the object that loads it, and its last part may be neither
    // empty nor hold capitals or spaces. A hyphen is accepted, so the last case loads and expects
    // an empty message.
    const Case cases[] = {
        {"", "no interstitial unit given"},
        {"zorvane/rewarded/test", "unknown ad unit 'zorvane/rewarded/test'"},
        {"zorvane/interstitial/", "unknown ad unit 'zorvane/interstitial/'"},
        {"zorvane/interstitial/Level End", "unknown ad unit 'zorvane/interstitial/Level End'"},
        {"zorvane/interstitial/level-end", ""},
    };
    for (const Case& c : cases) {
        InterstitialAd ad(c.unit);
        // This start value matches no expected message, so a load that gets no answer at all fails
        // the check as well. A successful load replaces it with the empty string.
        std::string message = "(loaded)";
        ad.onFailedToLoad = [&](const AdError& e) { message = e.message; };
        ad.onLoaded = [&] { message = ""; };
        ad.load();
        frames(1);
        EXPECT_EQ(message, c.message) << c.unit;
    }
}

TEST_F(AdNetworkTest, AnswersToAGoneObjectOrAReplacedLoadAreDropped) {
    start("interstitial fill 1\ninterstitial fill 0.2\ninterstitial fill 0.5\n");
    int answers = 0;
    {
        // Takes the first outcome, 1 s, and leaves its scope with that answer still pending. Its
        // callback must not run afterwards.
        InterstitialAd gone(AdNetwork::testUnitId(AdFormat::Interstitial));
        gone.onLoaded = [&] { ++answers; };
        gone.load();
    }
    InterstitialAd ad(AdNetwork::testUnitId(AdFormat::Interstitial));
    ad.onLoaded = [&] { ++answers; };
    ad.load();  // 0.2 s
    // 6 frames are 0.1 s, so the 0.2 s answer is still on its way when the second load replaces
    // it.
    frames(6);
    ad.load();  // while loading again: only the newer answer (0.5 s) counts
    // 2 s outlast all three scripted delays. If stale answers were delivered, the count would be 3
    // instead of 1.
    frames(120);
    EXPECT_EQ(answers, 1)
        << "the first object is gone, and the reload replaced the first answer of the second";
}

TEST_F(AdNetworkTest, AFullScreenAdvertisementHoldsTheGameUntilItCloses) {
    // One line for each pass of the loop. In the second the reward comes after the close and must
    // still be delivered; in the third the show fails, so there is no opening.
    start("rewarded fill reward 0.5 close 1\nrewarded fill close 0.5 reward 1.2\nrewarded fill fail-show\n");
    const char* expected[] = {"opening reward closed", "opening closed reward", "failed-to-show"};
    for (const char* want : expected) {
        RewardedAd ad(AdNetwork::testUnitId(AdFormat::Rewarded));
        std::string got;
        auto add = [&](const char* e) {
            if (!got.empty()) got += " ";
            got += e;
        };
        ad.onOpening = [&] { add("opening"); };
        ad.onUserEarnedReward = [&] { add("reward"); };
        ad.onClosed = [&] { add("closed"); };
        ad.onFailedToShow = [&](const AdError&) { add("failed-to-show"); };
        ad.load();
        frames(1);
        ASSERT_TRUE(ad.isLoaded());
        const float before = Time::time();
        // The key goes down before the advertisement shows and stays down, so a false reading
        // below can only come from the hold on input.
        InputFeed::keyDown(Key::Escape);
        ad.show();
        // 20 frames are about 0.33 s, before the earliest scripted close at 0.5 s, so the
        // advertisement is still up in the first two passes.
        frames(20);
        if (std::string(want) != "failed-to-show") {
            EXPECT_FLOAT_EQ(Time::time(), before) << "game time stands still while it shows";
            EXPECT_FALSE(Input::getKey(Key::Escape)) << "game code sees no key while it shows";
        }
        // Brings the total to 90 frames, or 1.5 s, which is past the latest event, the reward at
        // 1.2 s. Game time must have moved on again by then.
        frames(70);
        EXPECT_GT(Time::time(), before);
        EXPECT_EQ(got, want);
        // The key is released and a frame is run so that the next pass starts with it up.
        InputFeed::keyUp(Key::Escape);
        frames(1);
    }
}

TEST_F(AdNetworkTest, RequestOwnedLoadsHandTheirObjectOver) {
    start("app-open fill 0.1 close 0.5\nrewarded-interstitial no-fill\n");
    std::shared_ptr<AppOpenAd> appOpen;
    // The callback hands over shared ownership, and the test keeps the pointer because the object
    // has to outlive the callback to be shown later.
    AppOpenAd::load(AdNetwork::testUnitId(AdFormat::AppOpen), AdOrientation::LandscapeLeft,
                    [&](std::shared_ptr<AppOpenAd> ad, const AdError*) { appOpen = std::move(ad); });
    std::string riError;
    RewardedInterstitialAd::load(AdNetwork::testUnitId(AdFormat::RewardedInterstitial),
                                 [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* e) {
                                     // A failed load passes a null object together with the error.
                                     // The "?" marks a failure that came without one.
                                     EXPECT_FALSE(ad);
                                     riError = e ? e->message : "?";
                                 });
    // 10 frames are about 0.17 s, enough for the 0.1 s fill. The 40 frames after show() are about
    // 0.67 s and cover the close at 0.5 s.
    frames(10);
    ASSERT_TRUE(appOpen);
    EXPECT_EQ(riError, "no fill for 'zorvane/rewarded-interstitial/test'");
    bool dismissed = false;
    appOpen->onDismissed = [&] { dismissed = true; };
    appOpen->show();
    frames(40);
    EXPECT_TRUE(dismissed);
}

TEST_F(AdNetworkTest, TheNoneNetworkReportsItsAdapterNotReadyAndFillsNothing) {
    AdNetwork::selectBackend("none");
    engine = std::make_unique<Engine>();
    AdapterStatusMap adapters;
    AdNetwork::get().initialize([&](const AdapterStatusMap& m) { adapters = m; });
    BannerView banner(AdNetwork::testUnitId(AdFormat::Banner), BannerSize::Standard, AdPosition::Top);
    // Asking for the banner before it has loaded is allowed; without a fill it must still not
    // count as visible.
    banner.show();
    banner.load();
    frames(2);
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].second, 0);
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(AdNetwork::get().visibleBanners().empty());
}

TEST(AdNetworkScript, RefusesBadLinesNamingTheLine) {
    // Lines are counted from 1 and blank ones count too: the second case starts with an empty
    // line, so its error names "s:2".
    const std::pair<const char*, const char*> cases[] = {
        {"movie fill\n", "s:1: unknown format 'movie'"},
        {"\ninterstitial\n", "s:2: interstitial needs an outcome"},
        {"interstitial maybe\n", "s:1: unknown outcome 'maybe'"},
        {"interstitial no-fill close 1\n", "s:1: only a fill can say"},
        {"rewarded fill reward\n", "s:1: reward needs seconds"},
        {"rewarded fill reward -1\n", "s:1: reward needs seconds"},
        {"rewarded fill close soon\n", "s:1: close needs seconds"},
        {"rewarded fill skip\n", "s:1: unknown show outcome 'skip'"},
        {"init later\n", "s:1: init takes a delay"},
    };
    for (auto& [text, message] : cases) {
        try {
            AdNetwork::selectScript(text, "s");
            // Reached only if the script was accepted. The failure is recorded and the loop goes
            // on, so one run reports each bad case.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // A script file that cannot be opened is refused at once, not treated as an empty script.
    EXPECT_THROW(AdNetwork::selectBackend("script:/nonexistent/ads.txt"), std::invalid_argument);
    EXPECT_THROW(AdNetwork::selectBackend("tv"), std::invalid_argument);
    // This test has no fixture to restore the network, so it does so itself.
    AdNetwork::selectBackend("none");
}

}  // namespace
}  // namespace zv

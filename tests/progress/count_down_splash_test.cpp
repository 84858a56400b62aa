// The splash: it waits for the app-open advertisement, never longer than its time-out; its cover
// fades out.

#include "progress/count_down_splash.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "flow_fixture.hpp"
#include "monetization/ad_script.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/ui/image.hpp"
#include "progress/fadeoutsplash.hpp"

namespace {

using zorvane::CountDownSplash;

class CountDownSplashTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        CountDownSplash::resetStatics();
    }
    void TearDown() override {
        CountDownSplash::resetStatics();
        FlowFixture::TearDown();
    }
    void openSplash() {
        for (const char* s : {"Splash", "MainMenu"})  // the shipped scenes, not stand-ins
            std::filesystem::remove(flowtest::scratchDir() / "scenes" / (std::string(s) + ".json"));
        zv::SceneManager::loadSceneNow("Splash");
        frame();
    }
    // Runs frames until the main menu is the scene; the game time it took, or -1.
    float timeUntilMenu(float limit) {
        const float start = zv::Time::time();
        if (!engine.runUntil([&] { return scene() == "MainMenu"; }, limit)) return -1;
        return zv::Time::time() - start;
    }
};

// The shipped splash with its ad service on a scripted network: the menu comes when the app-open
// advertisement is closed or fails, never before the countdown (timeLeft 3) is below 1, and never
// later than the time-out when the network stays silent.
struct SplashCase {
    const char* name;
    const char* network;
    float menuAt;    // game time from the splash's start to the main menu
    bool presented;  // the advertisement was on screen
};

class SplashAdTest : public CountDownSplashTest, public ::testing::WithParamInterface<SplashCase> {
  protected:
    void TearDown() override {
        zv::AdNetwork::selectBackend("none");
        zorvane::AdScript::resetFlags();
        CountDownSplashTest::TearDown();
    }
};

TEST_P(SplashAdTest, TheMenuFollowsTheAppOpenAdvertisement) {
    const SplashCase& c = GetParam();
    zv::AdNetwork::selectScript(c.network);  // before the engine's network starts with the splash
    zorvane::AdScript::resetFlags();
    openSplash();
    bool presented = false;
    const float started = zv::Time::time();
    ASSERT_TRUE(engine.runUntil(
        [&] {
            presented =
                presented || (zorvane::AdScript::instance && zorvane::AdScript::instance->isShowingAd);
            return scene() == "MainMenu";
        },
        20))
        << "still on the splash";
    EXPECT_NEAR(zv::Time::time() - started, c.menuAt, 0.1f);
    EXPECT_EQ(presented, c.presented);
}

INSTANTIATE_TEST_SUITE_P(
    Network, SplashAdTest,
    ::testing::Values(
        // Game time stands still while it shows: the menu follows the countdown at once.
        SplashCase{"ShownAndClosed", "app-open fill 0.5 close 2\n", 3.0f, true},
        SplashCase{"FailsToShow", "app-open fill 0.5 fail-show\n", 3.0f, false},
        SplashCase{"LoadsAfterTheCountdown", "app-open fill 5 close 1\n", 5.0f, true},
        SplashCase{"FailsToLoadMenuOneSecondAfter", "app-open no-fill 0.5\n", 1.5f, false},
        SplashCase{"NeverAnswers", "app-open silent\n", 8.0f, false},
        SplashCase{"NetworkNeverStarts", "init never\n", 8.0f, false}),
    [](const ::testing::TestParamInfo<SplashCase>& p) { return std::string(p.param.name); });

TEST_F(CountDownSplashTest, TheCoverFadesOutInHalfASecond) {
    openSplash();
    auto* cover = zv::findObject("Canvas/Splash");
    ASSERT_NE(cover, nullptr);
    // A handle: the main menu replaces the splash, cover and all, a second after it opened.
    const zv::Handle<zv::Image> image(cover->getComponent<zv::Image>());
    runFor(0.25f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
    runFor(0.3f);
    const float after = image->color.a;
    EXPECT_LT(after, 0.06f);
    cover->getComponent<zorvane::Fadeoutsplash>()->startFading(1.0f);
    runFor(0.4f);
    ASSERT_TRUE(image) << "the splash is still up";
    EXPECT_NEAR(image->color.a, 0.6f, 0.06f) << "a restarted fade runs for its new duration";
}

}  // namespace

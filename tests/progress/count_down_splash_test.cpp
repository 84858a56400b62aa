// The splash: it waits for the app-open advertisement, never longer than its time-out, and goes on
// at once when there is no ad service; its cover fades out.

#include "progress/count_down_splash.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "flow_fixture.hpp"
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

TEST_F(CountDownSplashTest, TheAdIsShownOnlyOnceTheCountdownIsBelowOne) {
    float firstShow = -1;
    CountDownSplash::showAppOpenAd = [&] {
        if (firstShow < 0) firstShow = zv::Time::time();
    };
    CountDownSplash::loadNow = true;  // the ad loaded at once
    openSplash();
    const float started = zv::Time::time();
    runFor(4.0f);
    ASSERT_GE(firstShow, 0);
    EXPECT_NEAR(firstShow - started, 3.0f, 0.05f) << "timeLeft 3: three decrements first";
    EXPECT_EQ(scene(), "Splash") << "the ad service moves on when the ad is closed";
    CountDownSplash::instance->LoadSceneNow();
    frame();
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(CountDownSplashTest, WithoutAnAdServiceTheMenuFollowsTheCountdown) {
    openSplash();
    EXPECT_NEAR(timeUntilMenu(10), 3.0f, 0.1f);
}

TEST_F(CountDownSplashTest, AnAdServiceThatNeverAnswersRunsIntoTheTimeOut) {
    int shows = 0;
    CountDownSplash::showAppOpenAd = [&] { ++shows; };
    openSplash();
    EXPECT_NEAR(timeUntilMenu(12), 8.0f, 0.1f);
    EXPECT_EQ(shows, 0) << "no answer, no show";
}

TEST_F(CountDownSplashTest, TheCoverFadesOutInHalfASecond) {
    openSplash();
    auto* cover = zv::findObject("Canvas/Splash");
    ASSERT_NE(cover, nullptr);
    auto* image = cover->getComponent<zv::Image>();
    runFor(0.25f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.06f);
    runFor(0.3f);
    const float after = image->color.a;
    EXPECT_LT(after, 0.06f);
    cover->getComponent<zorvane::Fadeoutsplash>()->startFading(1.0f);
    runFor(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.06f) << "a restarted fade runs for its new duration";
}

}  // namespace

// The house network's creatives, drawn over the game view: banners at their places, a card whose
// close button comes after 2 s, and a rewarded video that pays out when its countdown ends and
// loses its reward when closed early. The pictures stay in test_scratch/ads/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/ad_network.hpp"
#include "platform/ads/ad_objects.hpp"
#include "platform/ads/house_copy.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/surface_target.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Plays the house network against a real engine and an off-screen view of 1920 by 1080. The
// creatives are ordinary objects under "HouseAds", so the tests find them by path, measure their
// rectangles and press their buttons through the input feed. Callbacks on the ad objects then show
// whether a press or a countdown reached the game. Loads take a while to answer here, so each test
// runs for some time before it expects a creative.
class HouseBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        AdNetwork::selectBackend("house");
        engine = std::make_unique<Engine>();
        target = std::make_unique<SurfaceTarget>(1920, 1080);
        target->attach();
    }
    // Takes things down in the reverse order of SetUp. The resets are explicit because members
    // would otherwise live on until after the network has been swapped.
    void TearDown() override {
        target.reset();
        engine.reset();
        AdNetwork::selectBackend("none");
    }
    void run(float seconds) { engine->runFor(seconds); }
    // The rectangle of an overlay part on screen, or none when it is not shown.
    bool shown(const char* path) {
        // A part that does not exist counts as not shown, the same as one that is switched off
        // itself or through a parent.
        Object* o = findObject(std::string("HouseAds/") + path);
        return o && o->activeInHierarchy();
    }
    // The part lies whole inside the game view.
    void expectInside(const char* path) {
        auto* rect = findObject(std::string("HouseAds/") + path)->getComponent<RectTransform>();
        for (Vec2 c : rect->screenCorners()) {
            EXPECT_GE(c.x, 0) << path;
            EXPECT_LE(c.x, 1920) << path;
            EXPECT_GE(c.y, 0) << path;
            EXPECT_LE(c.y, 1080) << path;
        }
    }
    void click(const char* path) {
        auto c = findObject(std::string("HouseAds/") + path)->getComponent<RectTransform>()->screenCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (160, 80) give (130, 60).
        const Vec2 at = (c[0] + c[2]) * 0.5f;
        InputFeed::pointerDown(at);
        // Time passes between press and release so that the interface sees them in separate
        // frames, and again after the release so that the click has taken effect when this
        // returns.
        run(0.05f);
        InputFeed::pointerUp(at);
        run(0.05f);
    }
    // The picture is only for the eye; no check reads it back.
    void snap(const std::string& name) {
        const fs::path dir = fs::path(ZORVANE_BINARY_DIR) / "test_scratch" / "ads";
        fs::create_directories(dir);
        target->savePng((dir / (name + ".png")).string());
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SurfaceTarget> target;
};

TEST_F(HouseBackend, BannersSitAtTheirPlacesInsideTheView) {
    BannerView top(AdNetwork::testUnitId(AdFormat::Banner), BannerSize::Standard, AdPosition::Top);
    BannerView medium(AdNetwork::testUnitId(AdFormat::Banner), BannerSize::MediumRectangle,
                      AdPosition::BottomLeft);
    top.load();
    medium.load();
    top.show();
    medium.show();
    run(0.3f);
    EXPECT_FALSE(shown("banner")) << "not before the load has answered";
    run(1.5f);
    ASSERT_TRUE(shown("banner") && shown("mrec"));
    expectInside("banner");
    expectInside("mrec");
    // Corner 0 is the bottom-left one and y counts upwards, so small values of both mean the
    // bottom-left of the view.
    auto c = findObject("HouseAds/mrec")->getComponent<RectTransform>()->screenCorners();
    EXPECT_LT(c[0].x, 100) << "bottom-left";
    EXPECT_LT(c[0].y, 100);
    snap("banners");
    // The two sizes have overlay parts of their own, so hiding one banner must leave the other in
    // place.
    medium.hide();
    run(0.1f);
    EXPECT_FALSE(shown("mrec"));
    EXPECT_TRUE(shown("banner"));
}

TEST_F(HouseBackend, ACardClosesByItsButtonAfterTwoSeconds) {
    InterstitialAd ad(AdNetwork::testUnitId(AdFormat::Interstitial));
    bool closed = false;
    ad.onClosed = [&] { closed = true; };
    ad.load();
    run(1.5f);
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    run(1.0f);
    EXPECT_TRUE(shown("card"));
    EXPECT_FALSE(shown("card/close")) << "the close button waits 2 s";
    // 1.0 s and 1.2 s make 2.2 s since the show, just past the wait of 2 s.
    run(1.2f);
    ASSERT_TRUE(shown("card/close"));
    expectInside("card/frame");
    expectInside("card/close");
    snap("interstitial");
    click("card/close");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(shown("card"));
}

// The game hands in the words of the player's language; what it leaves empty stays English, and the
// "Ad" pill grows with a longer word.
TEST_F(HouseBackend, ACardSpeaksTheLanguageTheGameHandsIn) {
    // Only two texts are translated. The empty answer for the rest is what the body check below
    // relies on to find the built-in English.
    setHouseAdCopy([](HouseText id) -> std::string {
        if (id == HouseText::AdTag) return "Advertentie";
        if (id == HouseText::ForestTitle) return "Het Bos";
        return "";
    });
    InterstitialAd ad(AdNetwork::testUnitId(AdFormat::Interstitial));
    ad.load();
    run(1.5f);
    ad.show();
    run(0.2f);
    // The card has its words by now, so the hook can go before the checks. That keeps it from
    // leaking into other tests, and houseAdText() below gives the built-in wording to compare
    // with.
    setHouseAdCopy(nullptr);
    auto text = [](const char* path) {
        return findObject(std::string("HouseAds/") + path)->getComponent<Text>()->text;
    };
    EXPECT_EQ(text("card/frame/ribbon/title"), "Het Bos");
    EXPECT_EQ(text("card/frame/body"), houseAdText(HouseText::ForestBody));
    EXPECT_EQ(text("card/frame/tag/label"), "Advertentie");
    auto* tag = findObject("HouseAds/card/frame/tag")->getComponent<RectTransform>();
    auto* label = findObject("HouseAds/card/frame/tag/label")->getComponent<Text>();
    // Compares the pill with the width the word would like to have, so a pill of fixed size made
    // for "Ad" would fail.
    EXPECT_GE(tag->rect().width, label->preferredSize().x) << "the word fits in its pill";
    expectInside("card/frame/tag");
}

TEST_F(HouseBackend, ARewardedVideoPaysWhenItsCountdownEndsAndNotWhenClosedEarly) {
    for (bool watch : {true, false}) {
        RewardedAd ad(AdNetwork::testUnitId(AdFormat::Rewarded));
        bool rewarded = false, closed = false;
        ad.onUserEarnedReward = [&] { rewarded = true; };
        ad.onClosed = [&] { closed = true; };
        ad.load();
        run(1.5f);
        ad.show();
        run(2.0f);
        // Unlike the interstitial card, the video can be closed while its countdown runs, which is
        // what makes the early close in the second pass possible.
        ASSERT_TRUE(shown("card/close")) << "at once, with its warning";
        EXPECT_TRUE(shown("card/frame/warning") && shown("card/frame/countdown"));
        if (watch) {
            snap("rewarded_video");
            // 6.5 s after the show the countdown has ended: the reward is paid while the card is
            // still open, and the warning about losing it is gone.
            run(4.5f);
            EXPECT_TRUE(rewarded);
            EXPECT_FALSE(shown("card/frame/warning"));
            snap("rewarded_earned");
        }
        click("card/close");
        run(0.1f);
        EXPECT_TRUE(closed);
        // Checked after the close in both passes, so a reward paid out by closing early would be
        // caught here.
        EXPECT_EQ(rewarded, watch);
    }
}

}  // namespace
}  // namespace zv

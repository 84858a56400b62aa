// Two hundred level visits headless on a scripted network of seeded random answers (fills, no
// fills, silence, failed shows, early closes, late rewards): every visit ends in a result panel
// or in another scene, the game never stays held by an advertisement, and no failure is dropped
// into the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "monetization/ad_script.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "progress/flow_fixture.hpp"
#include "progress/game_play_controller.hpp"
#include "progress/menuctrl.hpp"

namespace zorvane {
namespace {

constexpr int kVisits = 200;
constexpr int kVisitsPerRun = 20;  // visits before the program "starts again"

// Answers for every format, drawn from a fixed seed: each load takes the next line of its format.
std::string randomNetwork(std::mt19937& rng) {
    const char* formats[] = {"banner", "interstitial", "rewarded", "rewarded-interstitial"};
    std::uniform_int_distribution<int> kind(0, 39);
    std::uniform_real_distribution<float> t(0.0f, 2.0f);
    std::ostringstream s;
    s << "app-open fill 0.2 close 1\n";
    for (const char* f : formats)
        for (int i = 0; i < 600; ++i) {
            s << f << " ";
            switch (kind(rng)) {
                case 0:
                    s << "silent\n";
                    break;
                case 1:
                case 2:
                case 3:
                case 4:
                    s << "no-fill " << t(rng) << "\n";
                    break;
                case 5:
                case 6:
                case 7:
                    s << "fill " << t(rng) << " fail-show\n";
                    break;
                case 8:
                case 9:
                case 10:
                case 11:
                case 12:
                    s << "fill " << t(rng) << " close " << t(rng) << "\n";
                    break;
                case 13:
                case 14:
                case 15:
                    s << "fill " << t(rng) << " close 1 reward 1.3\n";
                    break;  // late, within 1.5 s
                default:
                    s << "fill " << t(rng) << " reward " << t(rng) << " close 2.1\n";
                    break;
            }
        }
    return s.str();
}

class AdSoak : public flowtest::FlowFixture {
  protected:
    void TearDown() override {
        zv::AdNetwork::selectBackend("none");
        AdScript::resetFlags();
        GameManager::resetStatics();
        FlowFixture::TearDown();
    }
    bool shown(const zv::Handle<zv::Object>& o) { return o && o->activeInHierarchy(); }
    // A result the player can act on: a panel with its buttons up.
    bool resultWithButtons() {
        GameManager* gm = GameManager::instance.get();
        return gm && ((shown(gm->gameOverPanel) && shown(gm->retry)) ||
                      (shown(gm->gameFailed) && shown(gm->failRetry)));
    }
    void pull(zv::Vec2 shot) {
        std::vector<zv::Vec2> path = pullPath(shot, 6);
        zv::InputFeed::pointerDown(path.front());
        frame();
        for (size_t i = 1; i < path.size(); ++i) {
            zv::InputFeed::pointerMove(path[i]);
            frame();
        }
        zv::InputFeed::pointerUp(path.back());
        frame();
    }
};

TEST_F(AdSoak, EveryVisitEndsInAResultOrTheNextScene) {
    std::mt19937 rng(13);
    zv::AdNetwork::selectScript(randomNetwork(rng), "soak");
    AdScript::resetFlags();
    GameManager::resetStatics();
    for (const char* name : {"scene_loader", "ad_service"}) zv::Prefab::load(name).instantiate();
    runFor(0.5f);

    const zv::Vec2 win{-1.369f, 0.291f}, miss{0.3f, 1.4f};
    std::uniform_int_distribution<int> level(1, 12), action(0, 9), leave(0, 2);
    int results = 0, departures = 0;
    for (int visit = 0; visit < kVisits; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        if (visit % kVisitsPerRun == 0 && visit > 0) {
            // The program starts again: a new ad service loads afresh from where the network is.
            zv::Object::destroy(&AdScript::instance->object());
            frame();
            zv::Prefab::load("ad_service").instantiate();
            runFor(0.5f);
        }
        const int l = level(rng);
        GameManager::instance.reset();
        Global::tutorialDisplaye = true;  // level 1's tutorial has been seen
        zv::SceneManager::loadScene("LEVEL" + std::to_string(l));
        ASSERT_TRUE(engine.runUntil([] { return GameManager::instance.get() != nullptr; }, 10));
        const zv::Object* visitScene = &GameManager::instance->object();
        const int a = action(rng);
        bool ended = false;
        // Up to two minutes of play; the network's answers and the level's timers do the rest.
        std::string trail;
        int lastState = -1;
        for (int step = 0; step < 2 * 60 * 60 && !ended; ++step) {
            if (static_cast<int>(GameManager::gameState) != lastState) {
                lastState = static_cast<int>(GameManager::gameState);
                trail.append(" ").append(std::to_string(lastState)).append("@").append(std::to_string(step));
                trail.append("/").append(std::to_string(log.size()));
            }
            GameManager* gm = GameManager::instance.get();
            if (!gm || &gm->object() != visitScene) {
                ended = true;  // another scene
                ++departures;
            } else if (resultWithButtons()) {
                ended = true;
                ++results;
            } else if (ballReadyToPull() && !zv::AdNetwork::get().showing()) {
                if (a == 0) {  // leave through the pause panel
                    auto* c = zv::findObjectOfType<GamePlayController>();
                    ASSERT_TRUE(c);
                    c->pause();
                    frame();
                    switch (leave(rng)) {
                        case 0:
                            c->GoBack();
                            break;
                        case 1:
                            c->GoToMain();
                            break;
                        default:
                            c->Load(0);
                            break;
                    }
                } else {
                    pull(a < 5 ? win : miss);
                }
            } else {
                frame();
            }
        }
        if (GameManager* gm = GameManager::instance.get(); !ended && gm) {
            std::printf(
                "panels: cleared %d failed %d offer %d; flags: hideSkipRewardBtn %d continueReward %d\n",
                shown(gm->gameOverPanel), shown(gm->gameFailed), shown(gm->rewardCanvas),
                AdScript::hideSkipRewardBtn, AdScript::continueReward);
            std::printf("states (state@frame/log line):%s\n", trail.c_str());
            for (size_t i = log.size() > 25 ? log.size() - 25 : 0; i < log.size(); ++i)
                std::printf("  %s\n", log[i].c_str());
        }
        ASSERT_TRUE(ended) << "stuck in " << scene() << " in state "
                           << static_cast<int>(GameManager::gameState)
                           << (zv::AdNetwork::get().showing() ? " with an advertisement up" : "");
        runFor(2.5f);  // the level end's advertising, if any, plays out
        if (resultWithButtons())
            if (auto* m = zv::findObjectOfType<menuctrl>()) m->GoBack();
        runFor(0.2f);
        EXPECT_FALSE(zv::Time::gameClockHeld() && !zv::AdNetwork::get().showing())
            << "the clock is held for nothing";
    }
    // The answers reached every path: interstitials shown, extra balls granted and lost.
    for (const char* line : {"HandleAdOpened event received", "Grant Ball now To User...", "Reward Lost...",
                             "VideoIncomplete Lost..."})
        EXPECT_GT(std::count(log.begin(), log.end(), std::string(line)), 0) << line;
    EXPECT_GT(results, kVisits / 2);
    EXPECT_GT(departures, 0);
    for (const std::string& line : log) EXPECT_EQ(line.find("exception in"), std::string::npos) << line;
}

}  // namespace
}  // namespace zorvane

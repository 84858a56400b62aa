#pragma once
// A level played headless with the services a run of the game has (the ad service on a scripted
// ad network, the audio manager), driven by a scripted player: the rewarded journeys and the shop
// are tested through their real components, from the button to the reward.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/input_script.hpp"
#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "monetization/ad_script.hpp"
#include "monetization/shop_script.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/transform.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "progress/menuctrl.hpp"

namespace rewardedtest {

namespace fs = std::filesystem;

/// The scratch folder of this test process, searched for scenes before the shipped ones.
inline const fs::path& scratchDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("zorvane_rewarded_test_" + std::to_string(::getpid()));
        fs::create_directories(d);
        zv::Assets::addSceneDir(d);
        zv::Assets::addSceneDir(std::string(ZORVANE_SOURCE_DIR) + "/tests/fixtures/scenes");
        return d;
    }();
    return dir;
}

class RewardedFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scratchDir();
        zv::setLanguageOverride("en");
        zv::Prefs::openInMemory();
        zorvane::resetLevelPlayState();
        zorvane::ShopScript::resetLook();
        zorvane::menuctrl::showShop = 0;
        zv::Log::setSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        runner_.reset();
        engine_.reset();
        zv::AudioListener::closeOutput();
        zorvane::resetLevelPlayState();
        zorvane::ShopScript::resetLook();
        zv::Log::setSink(nullptr);
        zv::Prefs::close();
        for (const auto& e : fs::directory_iterator(scratchDir())) fs::remove(e.path());
    }

    /// Starts a run at `scene` with the long-lived services (ad service on a network that plays
    /// `network`, audio manager, loading overlay).
    void start(const std::string& scene, const std::string& network) {
        zv::AdNetwork::selectScript(network, "network");
        runner_.reset();
        engine_.reset();
        engine_ = std::make_unique<zv::Engine>();
        runner_ = std::make_unique<zv::HeadlessRunner>(false, 960, 540);
        zv::AudioListener::openOutput(zv::AudioOutput::Silent);
        for (const char* name : {"audio_manager", "ad_service", "scene_loader"})
            zv::Prefab::load(name).instantiate();
        zv::SceneManager::loadSceneNow(scene);
        frames(2);
    }
    /// Writes a copy of fixture level 901 as scene "LEVEL<level>" needing `target` bottles.
    static void writeLevel(int level, int target) {
        std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/tests/fixtures/scenes/LEVEL901.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& o : scene["objects"])
            if (o.value("template", "") == "level_panels") {
                auto& manager = o["overrides"]["GameManager"]["components"]["GameManager"];
                manager["currentLevel"] = level;
                manager["target"] = target;
            }
        std::ofstream(scratchDir() / ("LEVEL" + std::to_string(level) + ".json")) << scene.dump(1);
    }

    void frames(int n) { runner_->runFrames(n); }
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds * 60)); }
    /// Plays `text` as a scripted player until it ends; false (with the reason) when a step fails.
    ::testing::AssertionResult play(const std::string& text, float maxSeconds = 90) {
        zorvane::InputScript script = zorvane::InputScript::parse(text, "steps");
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            auto status = script.advance();
            if (status == zorvane::InputScript::Status::Finished) return ::testing::AssertionSuccess();
            if (status == zorvane::InputScript::Status::Failed)
                return ::testing::AssertionFailure() << script.error();
            frames(1);
        }
        return ::testing::AssertionFailure() << "the steps did not finish within " << maxSeconds << " s";
    }

    static zv::Object* find(std::string_view path) { return zv::findObject(path); }
    static bool shown(std::string_view path) { return find(path) != nullptr; }
    static bool shown(const zv::Handle<zv::Object>& o) { return o && o->activeInHierarchy(); }
    static std::string textOf(std::string_view path) {
        zv::Object* o = find(path);
        auto* t = o ? o->getComponent<zv::Text>() : nullptr;
        return t ? t->text : "<no text at " + std::string(path) + ">";
    }
    bool logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    static zorvane::GameManager& gm() { return *zorvane::GameManager::instance; }

    std::vector<std::string> log;
    std::unique_ptr<zv::Engine> engine_;
    std::unique_ptr<zv::HeadlessRunner> runner_;
};

}  // namespace rewardedtest

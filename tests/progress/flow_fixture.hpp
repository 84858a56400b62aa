#pragma once
// A live headless engine for the level-flow tests: the progress store in memory, the game-wide
// statics at their program-start values, an audio manager on the silent backend (to hear clicks),
// and a scratch folder of scenes and templates searched before the shipped ones.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio_manager.hpp"
#include "core/global.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/store/prefs.hpp"
#include "progress/game_play_controller.hpp"
#include "progress/game_script.hpp"
#include "progress/menuctrl.hpp"
#include "progress/scene_loader.hpp"

namespace flowtest {

/// The scratch folder of this test process: scenes/ is searched before the shipped scenes.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zorvane_flow_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "scenes");
        std::filesystem::create_directories(d / "prefabs");
        zv::Assets::addSceneDir(d / "scenes");
        return d;
    }();
    return dir;
}

inline zv::Json sceneOf(zv::Json objects) {
    return {{"version", 1}, {"objects", std::move(objects)}};
}

class FlowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        scratchDir();
        zv::Prefs::openInMemory();
        zv::AudioSystem::openSilent();
        zv::Log::setSink([this](std::string_view l) { log.emplace_back(l); });
        zorvane::Global::reset();
        zorvane::GameScript::resetFlags();
        zorvane::menuctrl::showShop = 0;
        zorvane::GamePlayController::count = 0;
        zorvane::AudioManager::instance.reset();
        zorvane::SceneLoader::Instance.reset();
        zv::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        // Scratch scenes are searched before the shipped ones: none may outlive the test.
        for (const char* sub : {"scenes", "prefabs"})
            for (const auto& e : std::filesystem::directory_iterator(scratchDir() / sub))
                std::filesystem::remove(e.path());
        zv::Log::setSink(nullptr);
        zv::Time::setTimeScale(1.0f);
        zv::AudioSystem::shutdown();
        zv::Prefs::close();
    }

    /// Writes scene NAME into the scratch folder (an empty scene by default).
    void writeScene(const std::string& name, const zv::Json& objects = zv::Json::array()) {
        std::ofstream(scratchDir() / "scenes" / (name + ".json")) << sceneOf(objects).dump(2);
    }
    /// Replaces the current scene by `objects`, as a load would.
    void enter(const std::string& name, const zv::Json& objects = zv::Json::array()) {
        zv::SceneManager::loadSceneFromJson(name, sceneOf(objects));
    }
    /// A long-lived audio manager whose sources hold short silent clips.
    zorvane::AudioManager& makeAudioManager() {
        zv::Object& o = zv::Object::create("AudioManager");
        for (int i = 0; i < zorvane::AudioManager::kSourceCount; ++i) {
            auto& s = o.addComponent<zv::AudioSource>();
            s.setClip(zv::AudioClip::fromSamples(std::vector<float>(4000, 0.1f), 1, 8000, "c"));
        }
        auto& m = o.addComponent<zorvane::AudioManager>();
        frame();
        return m;
    }
    bool clickPlaying() {
        auto* m = zorvane::AudioManager::Instance();
        return m && m->ClickSound && m->ClickSound->isPlaying();
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    void runFor(float seconds) { engine.runFor(seconds); }
    const std::string& scene() const { return zv::SceneManager::activeSceneName(); }

    std::vector<std::string> log;
    zv::Engine engine;
};

}  // namespace flowtest

// The settings panel's volumes, heard in the mix: the main menu's track on the loopback device
// before and after the panel turns the music down, and the effects volume leaving it alone.
#include "progress/settings_panel.hpp"

#include <gtest/gtest.h>

#include "core/level_runner.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/audio_test_support.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/store/prefs.hpp"
#include "progress/game_settings.hpp"

namespace zorvane {
namespace {

TEST(SettingsPanelTest, TheMusicVolumeTurnsTheMenuTrackDownInTheMixAndTheEffectsVolumeDoesNot) {
    zv::setLanguageOverride("en");
    zv::Prefs::openInMemory();
    zv::Prefs::setInt("SOUND", 1);
    resetLevelPlayState();
    GameSettings::reset();
    {
        zv::Engine engine;
        zv::HeadlessRunner runner(false);
        if (zv::AudioListener::openOutput(zv::AudioOutput::Loopback) != zv::AudioBackend::Loopback) {
            zv::Prefs::close();
            GTEST_SKIP() << "OpenAL loopback is not available here";
        }
        zv::SceneManager::loadSceneNow("MainMenu");
        // Frames and mixing go together, as a player's audio device would take the samples.
        auto heard = [&](float seconds) {
            const int rate = zv::AudioSystem::getSampleRate();
            std::vector<float> all;
            for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
                runner.runFrames(1);
                auto part = zv::test::renderLeft(rate / 60);
                all.insert(all.end(), part.begin(), part.end());
            }
            return zv::test::rms(all);
        };
        heard(1.0f);
        const double full = heard(1.0f);
        ASSERT_GT(full, 0.005) << "the menu track plays";
        SettingsPanel* panel = zv::findObjectOfType<SettingsPanel>();
        ASSERT_TRUE(panel);
        panel->show();
        for (int i = 0; i < 5; ++i) panel->musicDown();
        heard(0.5f);  // the clicks die away
        EXPECT_NEAR(heard(1.0f) / full, 0.5, 0.08);
        for (int i = 0; i < 10; ++i) panel->effectsDown();
        heard(0.5f);
        EXPECT_NEAR(heard(1.0f) / full, 0.5, 0.08) << "the effects volume leaves the music alone";
        for (int i = 0; i < 5; ++i) panel->musicDown();
        heard(0.5f);
        EXPECT_LT(heard(1.0f), full * 0.01);
        zv::AudioListener::closeOutput();
    }
    GameSettings::reset();
    resetLevelPlayState();
    zv::Prefs::close();
}

}  // namespace
}  // namespace zorvane

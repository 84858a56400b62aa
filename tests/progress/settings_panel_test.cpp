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
#include "platform/ui/rect_transform.hpp"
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

// Both ways round (Arabic puts the labels on the right and the controls on the left), every row
// stands on the panel's cream inside, clear of its frame (40 wide in the art), with the labels
// clear of the controls.
TEST(SettingsPanelTest, EitherWayRoundTheRowsStandInsideThePanelsFrame) {
    for (const char* code : {"en", "ar"}) {
        SCOPED_TRACE(code);
        zv::Prefs::openInMemory();
        resetLevelPlayState();
        GameSettings::reset();
        zv::setLanguageOverride(code);  // after the reset, which follows the system again
        {
            zv::Engine engine;
            zv::HeadlessRunner runner(false);
            zv::SceneManager::loadSceneNow("MainMenu");
            runner.runFrames(2);
            SettingsPanel* panel = zv::findObjectOfType<SettingsPanel>();
            ASSERT_TRUE(panel && panel->rows);
            panel->show();
            runner.runFrames(2);
            const auto box = panel->rows->getComponent<zv::RectTransform>()->canvasCorners();
            float labelsFrom = 1e9f, labelsTo = -1e9f, controlsFrom = 1e9f, controlsTo = -1e9f;
            for (zv::Transform* child : panel->rows->transform().children()) {
                const zv::Object& o = child->object();
                if (o.name() == "ribbon") continue;
                const auto c = o.getComponent<zv::RectTransform>()->canvasCorners();
                EXPECT_TRUE(c[0].x >= box[0].x + 40 && c[2].x <= box[2].x - 40 && c[0].y >= box[0].y + 40 &&
                            c[2].y <= box[2].y - 40)
                    << o.name() << " reaches onto the frame";
                if (o.name() == "close") continue;
                const bool label = o.name().ends_with("Label");
                (label ? labelsFrom : controlsFrom) = std::min(label ? labelsFrom : controlsFrom, c[0].x);
                (label ? labelsTo : controlsTo) = std::max(label ? labelsTo : controlsTo, c[2].x);
            }
            if (std::string(code) == "ar")
                EXPECT_GT(labelsFrom, controlsTo) << "the labels stand right of the controls";
            else
                EXPECT_LT(labelsTo, controlsFrom) << "the labels stand left of the controls";
        }
        zv::Prefs::close();
    }
    zv::clearLanguageOverride();
}

}  // namespace
}  // namespace zorvane

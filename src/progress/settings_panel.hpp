#pragma once
// The settings panel, reached from the main menu and the pause panel: music and effects volumes
// (0–100 % in steps of 10, heard at once), the language ("System" first, then the thirteen under
// their own names; every text fetched afterwards follows it, the open menu's labels at once),
// fullscreen and the daily reminder. Every change is saved at once. The sound switch stays the
// master on/off of the "SOUND" key; the volumes scale what it lets through.
//
// The component sits on an object that stays active; `panel` is what shows and hides. While the
// panel is open the back key (Escape, the gamepad's east button) closes it and nothing else.

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/object.hpp"

namespace zv {
class Text;
class Image;
}  // namespace zv

namespace zorvane {

class SettingsPanel : public zv::Component {
  public:
    // Set in the template.
    zv::Handle<zv::Object> panel;          ///< the panel shown over the screen
    zv::Handle<zv::Object> rows;           ///< the parent of the rows: labels (named …Label) and controls
    zv::Handle<zv::Text> titleText;        ///< "Settings"
    zv::Handle<zv::Text> musicLabel;       ///< "Music"
    zv::Handle<zv::Text> effectsLabel;     ///< "Sound effects"
    zv::Handle<zv::Text> languageLabel;    ///< "Language"
    zv::Handle<zv::Text> fullscreenLabel;  ///< "Fullscreen"
    zv::Handle<zv::Text> reminderLabel;    ///< "Daily reminder"
    zv::Handle<zv::Text> musicValue;       ///< "70 %"
    zv::Handle<zv::Text> effectsValue;
    zv::Handle<zv::Image> musicBar;  ///< filled horizontally by the volume
    zv::Handle<zv::Image> effectsBar;
    zv::Handle<zv::Text> languageName;     ///< the chosen language's own name, or "System"
    zv::Handle<zv::Object> fullscreenOn;   ///< the tick shown while fullscreen is on
    zv::Handle<zv::Object> fullscreenOff;  ///< the cross shown while it is off
    zv::Handle<zv::Object> reminderOn;
    zv::Handle<zv::Object> reminderOff;

    static constexpr int kVolumeStep = 10;  ///< percent per press

    void show();  ///< click; opens the panel with the settings in force
    void hide();  ///< click; closes it
    void musicDown();
    void musicUp();
    void effectsDown();
    void effectsUp();
    void languagePrevious();
    void languageNext();
    void toggleFullscreen();
    void toggleReminder();

    /// True while a settings panel is open, and in the frame it was closed by the back key: other
    /// screens leave the back key alone then.
    static bool takesBackKey();

    void update() override;  ///< the back key closes the panel
    void onDestroy() override;

  private:
    void refresh();
    void changeVolume(int& volume, int by);
    void setLanguage(int index);
    void layOutRows();

    bool mirrored_ = false;  // the rows are laid out right to left
};

}  // namespace zorvane

/*
 * Shows the settings in force on a panel and turns each button press into a change of
 * GameSettings::current. A press plays the click, changes the value, puts it into effect, saves it
 * and calls refresh, which reads everything back, so the panel shows the state reached rather than
 * the state asked for. Opening and closing keep a count shared by all instances, from which
 * takesBackKey tells other screens whether to leave Escape alone. The panel's active flag must
 * therefore change through show and hide, or the count goes wrong.
 */
#include "progress/settings_panel.hpp"

#include <algorithm>
#include <string>

#include "audio/audio_manager.hpp"
#include "device/notification_system.hpp"
#include "platform/app/display.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/method_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progress/game_settings.hpp"
#include "progress/main_menu_controller.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

namespace {

constexpr float kMirrorShift = 470;  // how far the controls move to the left for a right-to-left row:
                                     // they then stand as far from the left edge as from the right
int openPanels = 0;                  // settings panels shown now
int backKeyClosedFrame = -1;         // frame in which the back key closed one

void click() {
    AudioManager::playEffect(&AudioManager::ClickSound);
}

// A field the template leaves unset is skipped, so a panel without some of the rows can still be
// refreshed.
void setText(const zv::Handle<zv::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

// Asks for the panel's own active flag, not that of its parents, so hiding a parent does not upset
// the count of open panels.
bool shownNow(const zv::Handle<zv::Object>& o) {
    return o && o->activeSelf();
}

}  // namespace

// The frame test covers the order of updates: if the panel has handled Escape first, the count is
// already down when another screen asks in the same frame, and that screen would act on the same
// key press. Closing by the button does not set the frame.
bool SettingsPanel::takesBackKey() {
    return openPanels > 0 || backKeyClosedFrame == zv::Time::frameCount();
}

// The count rises only on the step from hidden to shown, so the test has to come before setShown;
// two calls in a row still count one panel. The refresh runs each time and picks up settings
// changed elsewhere meanwhile.
void SettingsPanel::show() {
    click();
    if (!shownNow(panel)) ++openPanels;
    setShown(panel, true);
    refresh();
}

// Counts down only if the panel was shown, so a repeated call cannot take the count below its true
// value.
void SettingsPanel::hide() {
    click();
    if (shownNow(panel)) --openPanels;
    setShown(panel, false);
}

// The count outlives the component. Destroying an open panel without this step would leave
// takesBackKey true for good.
void SettingsPanel::onDestroy() {
    if (shownNow(panel)) --openPanels;
}

void SettingsPanel::update() {
    if (shownNow(panel) && zv::Input::getKeyDown(zv::Key::Escape)) {
        backKeyClosedFrame = zv::Time::frameCount();
        hide();
    }
}

// Right to left (Arabic) the labels stand on the right, aligned to their right, and the controls
// on the left; the controls keep their own order.
void SettingsPanel::layOutRows() {
    // Positions are changed relative to where they stand, so this must run once per change of
    // direction; mirrored_ remembers which layout is in place. It starts false, which means the
    // template holds the left-to-right layout.
    const bool rtl = zv::systemLanguage() == zv::SystemLanguage::Arabic;
    if (!rows || rtl == mirrored_) return;
    mirrored_ = rtl;
    for (zv::Transform* child : rows->transform().children()) {
        zv::Object& o = child->object();
        auto* rt = o.getComponent<zv::RectTransform>();
        // The ribbon and the close button belong to no row and keep their place in both
        // directions.
        if (!rt || o.name() == "ribbon" || o.name() == "close") continue;
        zv::Vec2 p = rt->anchoredPosition();
        // The length test keeps an object named just "Label" from counting as a label; it would
        // move with the controls.
        const bool isLabel = o.name().size() > 5 && o.name().ends_with("Label");
        if (isLabel) {
            // Changing the sign undoes itself on the way back: a label at -200 goes to 200 and
            // later returns to -200.
            p.x = -p.x;
            if (auto* t = o.getComponent<zv::Text>())
                t->alignment = rtl ? zv::TextAnchor::MiddleRight : zv::TextAnchor::MiddleLeft;
        } else {
            // Controls are shifted, not mirrored, which keeps their order: two at 100 and 200 go
            // to -370 and -270, and the opposite shift restores them.
            p.x += rtl ? -kMirrorShift : kMirrorShift;
        }
        rt->setAnchoredPosition(p);
    }
}

void SettingsPanel::refresh() {
    layOutRows();
    const zv::UserSettings& s = GameSettings::current;
    setText(titleText, getSettingsText());
    setText(musicLabel, getMusicVolumeText());
    setText(effectsLabel, getEffectsVolumeText());
    setText(languageLabel, getLanguageText());
    setText(fullscreenLabel, getFullscreenText());
    setText(reminderLabel, getReminderText());
    setText(musicValue, std::to_string(s.musicVolume) + " %");
    setText(effectsValue, std::to_string(s.effectsVolume) + " %");
    // The bar takes a fraction from 0 to 1, so a volume of 70 fills 0.7 of it.
    if (musicBar) musicBar->fillAmount = static_cast<float>(s.musicVolume) / 100.0f;
    if (effectsBar) effectsBar->fillAmount = static_cast<float>(s.effectsVolume) / 100.0f;
    const auto& choice =
        GameSettings::languages()[static_cast<size_t>(GameSettings::languageIndex(s.language))];
    // An entry with an empty name is the one that follows the system, and its label is a
    // translated text. The name is dereferenced, so it must never be null.
    setText(languageName, *choice.name ? std::string(choice.name) : getSystemLanguageText());
    // The window's real state goes before the saved one, which counts only while there is no
    // window.
    const bool full = zv::Display::hasWindow() ? zv::Display::isFullscreen() : s.fullscreen;
    setShown(fullscreenOn, full);
    setShown(fullscreenOff, !full);
    // The tick needs both the saved wish and the notification system to be on; if either is off,
    // the cross shows.
    const bool remind = s.reminder && NotificationSystem::remindersOn();
    setShown(reminderOn, remind);
    setShown(reminderOff, !remind);
}

// The volume is a reference into GameSettings::current, so the clamped value is already in place
// when apply and save run. At 100 a step up gives 110, which is cut back to 100.
void SettingsPanel::changeVolume(int& volume, int by) {
    click();
    volume = std::clamp(volume + by, 0, 100);
    GameSettings::apply();
    GameSettings::save();
    refresh();
}

void SettingsPanel::musicDown() {
    changeVolume(GameSettings::current.musicVolume, -kVolumeStep);
}
void SettingsPanel::musicUp() {
    changeVolume(GameSettings::current.musicVolume, kVolumeStep);
}
void SettingsPanel::effectsDown() {
    changeVolume(GameSettings::current.effectsVolume, -kVolumeStep);
}
void SettingsPanel::effectsUp() {
    changeVolume(GameSettings::current.effectsVolume, kVolumeStep);
}

void SettingsPanel::setLanguage(int index) {
    click();
    const int n = static_cast<int>(GameSettings::languages().size());
    // The remainder in C++ keeps the sign of the dividend, hence the second step. With 14 entries,
    // -1 becomes 13, the last one, and 14 becomes 0, so both arrows go round in a circle.
    index = ((index % n) + n) % n;
    GameSettings::current.language = GameSettings::languages()[static_cast<size_t>(index)].code;
    GameSettings::apply();
    GameSettings::save();
    refresh();
    // The menu under the panel shows the new language at once; other screens fetch their texts
    // when they open.
    for (MainMenuController* menu : zv::findObjectsOfType<MainMenuController>()) menu->fillTexts();
}

void SettingsPanel::languagePrevious() {
    setLanguage(GameSettings::languageIndex(GameSettings::current.language) - 1);
}
void SettingsPanel::languageNext() {
    setLanguage(GameSettings::languageIndex(GameSettings::current.language) + 1);
}

void SettingsPanel::toggleFullscreen() {
    click();
    // Starts from the same state that refresh displays, so a press always asks for the opposite of
    // what the player sees.
    const bool on =
        !(zv::Display::hasWindow() ? zv::Display::isFullscreen() : GameSettings::current.fullscreen);
    zv::Display::setFullscreen(on);
    GameSettings::current.fullscreen = on;
    GameSettings::save();
    refresh();
}

void SettingsPanel::toggleReminder() {
    click();
    // Uses the same condition as refresh. If the saved wish is on but the notification system is
    // off, the panel shows the cross, and a press turns both on.
    const bool on = !(GameSettings::current.reminder && NotificationSystem::remindersOn());
    GameSettings::current.reminder = on;
    NotificationSystem::setRemindersOn(on);
    GameSettings::save();
    refresh();
}

// The names tie template entries to members, so renaming one here means renaming it in the
// templates too. The layout flag mirrored_ is left out, being state of the running panel.
ZV_COMPONENT(SettingsPanel, f) {
    f.field("panel", &SettingsPanel::panel);
    f.field("rows", &SettingsPanel::rows);
    f.field("titleText", &SettingsPanel::titleText);
    f.field("musicLabel", &SettingsPanel::musicLabel);
    f.field("effectsLabel", &SettingsPanel::effectsLabel);
    f.field("languageLabel", &SettingsPanel::languageLabel);
    f.field("fullscreenLabel", &SettingsPanel::fullscreenLabel);
    f.field("reminderLabel", &SettingsPanel::reminderLabel);
    f.field("musicValue", &SettingsPanel::musicValue);
    f.field("effectsValue", &SettingsPanel::effectsValue);
    f.field("musicBar", &SettingsPanel::musicBar);
    f.field("effectsBar", &SettingsPanel::effectsBar);
    f.field("languageName", &SettingsPanel::languageName);
    f.field("fullscreenOn", &SettingsPanel::fullscreenOn);
    f.field("fullscreenOff", &SettingsPanel::fullscreenOff);
    f.field("reminderOn", &SettingsPanel::reminderOn);
    f.field("reminderOff", &SettingsPanel::reminderOff);
}

// Only methods without arguments are registered; the steps that take a value, changeVolume and
// setLanguage, are reached through them.
ZV_METHODS(SettingsPanel, m) {
    m.method("show", &SettingsPanel::show);
    m.method("hide", &SettingsPanel::hide);
    m.method("musicDown", &SettingsPanel::musicDown);
    m.method("musicUp", &SettingsPanel::musicUp);
    m.method("effectsDown", &SettingsPanel::effectsDown);
    m.method("effectsUp", &SettingsPanel::effectsUp);
    m.method("languagePrevious", &SettingsPanel::languagePrevious);
    m.method("languageNext", &SettingsPanel::languageNext);
    m.method("toggleFullscreen", &SettingsPanel::toggleFullscreen);
    m.method("toggleReminder", &SettingsPanel::toggleReminder);
}

}  // namespace zorvane

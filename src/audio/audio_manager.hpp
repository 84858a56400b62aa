#pragma once
// The long-lived audio manager: the menu track, the three world tracks and the shared effects, all
// under the sound switch (the progress-store key "SOUND", on only at exactly 1).
//
// Its object carries twelve AudioSource components in a fixed order (assets/prefabs/audio_manager.json):
// BGMusic, Nmusic, Dmusic, Smusic, LevClear, LevFail, ClickSound, SlingPull, GroundTap, WoodTap,
// bottleBottle, ballToBottle. The first manager created lives to the end of the program; a copy that
// a later scene brings removes itself at once, so the music never restarts on a scene change.
//
// Every effect goes through the sound gate: it plays only while the switch is on and a manager
// exists. Callers use the helpers below rather than testing the switch themselves:
//   AudioManager::playEffect(&AudioManager::LevFail);
//   if (auto* clink = AudioManager::getEffect(&AudioManager::bottleBottle)) { clink->setVolume(2);
//   clink->play(); } AudioManager::playIfSoundOn(ownSource);   // an object's own source: only the switch
//   applies

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zorvane {

class AudioManager : public zv::Component {
  public:
    using Source = zv::Handle<zv::AudioSource>;

    // The twelve sources, filled when the manager starts (empty before, or when its object has fewer).
    Source BGMusic;       ///< menu track, played by the manager itself in the menu scenes
    Source Nmusic;        ///< forest world track
    Source Dmusic;        ///< desert world track
    Source Smusic;        ///< snow world track
    Source LevClear;      ///< level-cleared jingle
    Source LevFail;       ///< level-failed jingle
    Source ClickSound;    ///< button click
    Source SlingPull;     ///< slingshot band stretch
    Source GroundTap;     ///< ball against a block
    Source WoodTap;       ///< ball against the floor
    Source bottleBottle;  ///< bottle against bottle
    Source ballToBottle;  ///< ball against bottle

    /// The live manager (empty before the first one is created and after it is destroyed).
    static inline zv::Handle<AudioManager> instance;
    /// Returns the live manager, or null.
    static AudioManager* Instance() { return instance.get(); }

    // The sound switch and the gate ------------------------------------------------------------------
    /// True when the progress-store key "SOUND" is exactly 1 (false while the store is closed).
    static bool isSoundOn();
    /// True when an effect may sound: the switch is on and the manager exists.
    static bool isGateOpen();
    /// Returns the live manager's source in `field` when the gate is open, else null (to set volume
    /// or pitch before playing).
    static zv::AudioSource* getEffect(Source AudioManager::*field);
    /// Plays the live manager's source in `field` when the gate is open; true when it was started.
    static bool playEffect(Source AudioManager::*field);
    /// Plays an object's own source (the ball's throw, a brick's impact) when the switch is on; true when
    /// started.
    static bool playIfSoundOn(zv::AudioSource* source);

    // Music ------------------------------------------------------------------------------------------
    /// True for the scenes that play the menu track: "MainMenu", "LEVEL_SELECT_new", "Tutorial Scene".
    static bool isMenuScene(std::string_view scene);
    /// The level controller's step, every frame of a level of world "N", "D" or "S": with the switch
    /// on, starts that world's track unless it plays and stops the other two; with it off, stops all
    /// three. Does nothing without a manager or for another world code.
    static void updateLevelMusic(std::string_view world);

    /// Removes a duplicate long-lived object at once: its sources fall silent now (one that plays on
    /// awake would otherwise sound for a frame) and the object goes at the end of the frame.
    static void removeDuplicate(zv::Object& object);

    // Engine hooks.
    void awake() override;   ///< the singleton rule
    void start() override;   ///< takes the sources, then applies the switch to the menu track
    void update() override;  ///< the menu-track rule, by scene name

    /// The number of sources the manager's object must carry.
    static constexpr int kSourceCount = 12;

  private:
    bool isLive() const { return instance.get() == this; }
};

}  // namespace zorvane

/*
 * Runs the game's shared audio from a single live manager and holds its sounds to one stored
 * switch. The first awake claims `instance`, start binds the object's audio sources to fields by
 * position, and update then settles the menu track from the active scene's name. World tracks are
 * driven from outside, through updateLevelMusic. The static helpers reach the sources through
 * Instance() and read the switch again on each call, so a changed setting needs no notification.
 */
#include "audio/audio_manager.hpp"

#include <array>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"

namespace zorvane {

namespace {

/// The fields in the order of the sources on the manager's object.
constexpr std::array<AudioManager::Source AudioManager::*, AudioManager::kSourceCount> kSourceOrder = {
    &AudioManager::BGMusic,    &AudioManager::Nmusic,       &AudioManager::Dmusic,
    &AudioManager::Smusic,     &AudioManager::LevClear,     &AudioManager::LevFail,
    &AudioManager::ClickSound, &AudioManager::SlingPull,    &AudioManager::GroundTap,
    &AudioManager::WoodTap,    &AudioManager::bottleBottle, &AudioManager::ballToBottle,
};

void stopSource(const AudioManager::Source& s) {
    if (s) s->stop();
}

// Safe to call repeatedly, as update does: a track that is already sounding is left to run on.
void playUnlessPlaying(const AudioManager::Source& s) {
    if (s && !s->isPlaying()) s->play();
}

}  // namespace

bool AudioManager::isSoundOn() {
    return zv::Prefs::isOpen() && zv::Prefs::getInt("SOUND") == 1;
}

bool AudioManager::isGateOpen() {
    return Instance() != nullptr && isSoundOn();
}

// Taking a member pointer lets callers name a source without holding a manager. The result is also
// null when the gate is open but the field is unbound, so callers must test it.
zv::AudioSource* AudioManager::getEffect(Source AudioManager::*field) {
    if (!isGateOpen()) return nullptr;
    return (Instance()->*field).get();
}

bool AudioManager::playEffect(Source AudioManager::*field) {
    zv::AudioSource* s = getEffect(field);
    if (!s) return false;
    s->play();
    return true;
}

// Skips isGateOpen because the source belongs to the caller, so no live manager is needed.
bool AudioManager::playIfSoundOn(zv::AudioSource* source) {
    if (!source || !isSoundOn()) return false;
    source->play();
    return true;
}

bool AudioManager::isMenuScene(std::string_view scene) {
    return scene == "MainMenu" || scene == "LEVEL_SELECT_new" || scene == "Tutorial Scene";
}

void AudioManager::updateLevelMusic(std::string_view world) {
    AudioManager* m = Instance();
    if (!m) return;
    const std::array<Source*, 3> tracks = {&m->Nmusic, &m->Dmusic, &m->Smusic};
    int index = world == "N" ? 0 : world == "D" ? 1 : world == "S" ? 2 : -1;
    if (index < 0) return;
    // Read once, so the stops and the start below follow the same answer. For "D" with the switch
    // on, tracks 0 and 2 stop and track 1 plays.
    const bool on = isSoundOn();
    // Two world tracks never play together, also when the next level lies in another world.
    for (int i = 0; i < 3; ++i)
        if (i != index || !on) stopSource(*tracks[static_cast<std::size_t>(i)]);
    if (on) playUnlessPlaying(*tracks[static_cast<std::size_t>(index)]);
}

void AudioManager::removeDuplicate(zv::Object& o) {
    // Destruction takes effect only at the end of the frame, which is why the object can still be
    // searched for sources on the next line.
    zv::Object::destroy(&o);
    for (zv::AudioSource* s : o.getComponentsInChildren<zv::AudioSource>(true)) s->stop();
}

void AudioManager::awake() {
    // Objects are compared, not components, so a second manager on the live one's own object does
    // not get that object removed.
    if (AudioManager* live = Instance(); live && &live->object() != &object()) {
        removeDuplicate(object());
        return;
    }
    instance = this;
    zv::Object::dontDestroyOnLoad(object());
}

void AudioManager::start() {
    if (!isLive()) return;  // a copy on its way out
    const auto sources = object().getComponents<zv::AudioSource>();
    if (sources.size() != kSourceCount)
        zv::Log::error("AudioManager on '" + object().path() + "' has " + std::to_string(sources.size()) +
                       " audio sources, expected " + std::to_string(kSourceCount) +
                       "; the missing ones stay silent");
    // Position alone decides the binding. With ten sources, indexes 10 and 11 leave bottleBottle
    // and ballToBottle empty, and the play and stop helpers skip empty handles.
    for (std::size_t i = 0; i < kSourceOrder.size(); ++i)
        this->*kSourceOrder[i] = i < sources.size() ? Source(sources[i]) : Source();

    if (!isSoundOn())
        stopSource(BGMusic);
    else
        playUnlessPlaying(BGMusic);
}

void AudioManager::update() {
    if (!isLive()) return;
    if (isMenuScene(zv::SceneManager::activeSceneName())) {
        if (isSoundOn()) {
            playUnlessPlaying(BGMusic);
            stopSource(Nmusic);
            stopSource(Dmusic);
            stopSource(Smusic);
        } else {
            stopSource(BGMusic);
        }
    } else {
        // Outside the menu scenes the menu track stops whatever the switch says; the world tracks
        // are not touched here.
        stopSource(BGMusic);
    }
}

ZV_COMPONENT(AudioManager, f) {}

}  // namespace zorvane

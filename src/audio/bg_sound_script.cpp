/*
 * Lets the first object to awake survive scene changes and hands a later one to
 * AudioManager::removeDuplicate, which silences it before its removal.
 */
#include "audio/bg_sound_script.hpp"

#include "audio/audio_manager.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"

namespace zorvane {

void BGSoundScript::awake() {
    if (BGSoundScript* kept = instance.get(); kept && &kept->object() != &object()) {
        AudioManager::removeDuplicate(object());
        return;
    }
    instance = this;
    zv::Object::dontDestroyOnLoad(object());
}

ZV_COMPONENT(BGSoundScript, f) {}

}  // namespace zorvane

#include "core/level_sounds.hpp"

#include "platform/store/prefs.hpp"

namespace zorvane {

bool isSoundSwitchOn() { return zv::Prefs::isOpen() && zv::Prefs::getInt("SOUND") == 1; }

// The long-lived audio manager is not part of this build yet: with no manager every effect and
// the music are skipped, which is what the sound gate asks for.
void playLevelSound(LevelSound, float, float) {}

void keepLevelMusic(int) {}

}  // namespace zorvane

// zorvane: the choice of audio output.
#include "platform/audio/audio_listener.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"

namespace zv {

AudioBackend AudioListener::openOutput(AudioOutput wanted, int loopbackRate) {
    // An empty variable counts as unset, and an unknown value is logged and leaves the caller's
    // choice in force.
    if (const char* env = std::getenv("ZORVANE_AUDIO"); env && *env) {
        const std::string_view v = env;
        if (v == "device")
            wanted = AudioOutput::Device;
        else if (v == "loopback")
            wanted = AudioOutput::Loopback;
        else if (v == "silent")
            wanted = AudioOutput::Silent;
        else
            Log::warning("ZORVANE_AUDIO='" + std::string(v) + "' is not device, loopback or silent; ignored");
    }
    switch (wanted) {
        case AudioOutput::Device:
            AudioSystem::openDefault();  // runs silent, with a log line, when there is no device
            break;
        case AudioOutput::Loopback:
            if (!AudioSystem::openLoopback(loopbackRate)) AudioSystem::openSilent();
            break;
        case AudioOutput::Silent:
            AudioSystem::openSilent();
            break;
    }
    // The backend is asked for rather than derived from the request, because either fallback to
    // silence may have replaced it.
    return AudioSystem::getBackend();
}

void AudioListener::closeOutput() {
    AudioSystem::shutdown();
}

// The empty body gives the listener no scene fields; volume and pause are reached through its
// static methods, which pass straight to AudioSystem.
ZV_COMPONENT(AudioListener, f) {}

}  // namespace zv

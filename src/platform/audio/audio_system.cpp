// zorvane: the audio output on OpenAL Soft.
#include "platform/audio/audio_system.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/engine/log.hpp"

namespace zv {
namespace {

constexpr int kOutputChannels = 2;

// Everything the audio layer knows about its backend. Never destroyed, so clips and voices that
// die during static destruction can still ask whether their OpenAL objects are alive.
struct AudioState {
    AudioBackend backend = AudioBackend::None;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::uint32_t session = 1;
    int sampleRate = 0;
    float masterVolume = 1.0f;
    bool muted = false;
    bool paused = false;        // the output is held (the window is in the background)
    bool devicePaused = false;  // held by ALC_SOFT_pause_device rather than by silence
    bool gainClampEx = false;
    float gainLimit = 1.0f;
    std::vector<ALuint> sources;  // every live source, deleted before the context goes
    std::vector<ALuint> buffers;  // every live buffer, deleted after the sources
    std::vector<float> scratch;   // float mix for 16-bit rendering
};

AudioState& state() {
    static AudioState* s = new AudioState;
    return *s;
}

// OpenAL Soft and ALSA report a missing sound card with several lines of their own. The game says it
// once, in its own words, so their chatter is held back while a device opens, unless the user asked
// for OpenAL's log through ALSOFT_LOGLEVEL.
class QuietStderr {
  public:
    QuietStderr() {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) restore();
        if (null >= 0) close(null);
    }
    ~QuietStderr() { restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
};

void applyListenerGain() {
    AudioState& s = state();
    const bool silent = s.muted || (s.paused && !s.devicePaused);
    if (s.context != nullptr) alListenerf(AL_GAIN, silent ? 0.0f : s.masterVolume);
}

// Forgets an OpenAL object of the live session; false when it belongs to an ended one (already deleted).
bool untrack(std::vector<ALuint>& ids, std::uint32_t session, unsigned id) {
    AudioState& s = state();
    if (session != s.session || s.context == nullptr || id == 0) return false;
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

void runSilent(const char* why) {
    Log::warning(std::string("audio: ") + why + ", running silent");
    state().backend = AudioBackend::Silent;
}

// Makes the context current and sets it up for a 2-D game; false (with everything released) on failure.
bool startContext(ALCdevice* device, const ALCint* attributes) {
    AudioState& s = state();
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    s.device = device;
    s.context = context;
    // A game that quits without shutdown() still closes the device (OpenAL complains otherwise).
    // Voices destroyed later find their session over and leave OpenAL alone.
    static const bool closesAtExit = std::atexit([] { AudioSystem::shutdown(); }) == 0;
    (void)closesAtExit;
    alDistanceModel(AL_NONE);
    s.gainClampEx = alIsExtensionPresent("AL_SOFT_gain_clamp_ex") == AL_TRUE;
    s.gainLimit = s.gainClampEx ? std::max(1.0f, alGetFloat(AL_GAIN_LIMIT_SOFT)) : 1.0f;
    applyListenerGain();
    return true;
}

}  // namespace

bool AudioSystem::openDefault() {
    shutdown();
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (device == nullptr) {
        runSilent("no sound device");
        return false;
    }
    if (!startContext(device, nullptr)) {
        runSilent("the sound device would not start");
        return false;
    }
    state().backend = AudioBackend::Device;
    return true;
}

bool AudioSystem::openLoopback(int sampleRate) {
    shutdown();
    if (sampleRate <= 0) {
        runSilent("loopback needs a positive sample rate");
        return false;
    }
#ifdef __EMSCRIPTEN__
    runSilent("no loopback device in the browser (its OpenAL plays through Web Audio only)");
    return false;
#else
    ALCdevice* device = nullptr;
    {
        QuietStderr quiet;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE)
            device = alcLoopbackOpenDeviceSOFT(nullptr);
    }
    if (device == nullptr) {
        runSilent("no loopback device (ALC_SOFT_loopback)");
        return false;
    }
    if (alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_FALSE) {
        alcCloseDevice(device);
        runSilent("the loopback device cannot render this format");
        return false;
    }
    // No HRTF and no limiter: what a test measures is the plain mix.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!startContext(device, attributes)) {
        runSilent("the loopback device would not start");
        return false;
    }
    state().backend = AudioBackend::Loopback;
    state().sampleRate = sampleRate;
    return true;
#endif
}

void AudioSystem::openSilent() {
    shutdown();
    state().backend = AudioBackend::Silent;
}

void AudioSystem::shutdown() {
    AudioState& s = state();
    if (s.context != nullptr) {
        for (ALuint source : s.sources) alSourceStop(source);
        if (!s.sources.empty()) alDeleteSources(static_cast<ALsizei>(s.sources.size()), s.sources.data());
        if (!s.buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(s.buffers.size()), s.buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device != nullptr) alcCloseDevice(s.device);
    s.sources.clear();
    s.buffers.clear();
    s.devicePaused = false;
    s.device = nullptr;
    s.context = nullptr;
    s.backend = AudioBackend::None;
    s.sampleRate = 0;
    s.gainClampEx = false;
    s.gainLimit = 1.0f;
    ++s.session;
}

AudioBackend AudioSystem::getBackend() {
    return state().backend;
}

bool AudioSystem::isMixing() {
    return state().context != nullptr;
}

int AudioSystem::getSampleRate() {
    return state().sampleRate;
}

int AudioSystem::getChannelCount() {
    return kOutputChannels;
}

bool AudioSystem::renderLoopback(float* out, int frames) {
    if (out == nullptr || frames <= 0) return false;
    AudioState& s = state();
    if (s.backend != AudioBackend::Loopback) {
        std::fill_n(out, static_cast<std::size_t>(frames) * kOutputChannels, 0.0f);
        return false;
    }
#ifdef __EMSCRIPTEN__
    return false;  // never reached: the browser has no loopback device
#else
    alcRenderSamplesSOFT(s.device, out, frames);
    return true;
#endif
}

bool AudioSystem::renderLoopback(std::int16_t* out, int frames) {
    if (out == nullptr || frames <= 0) return false;
    std::vector<float>& mix = state().scratch;
    mix.resize(static_cast<std::size_t>(frames) * kOutputChannels);
    bool rendered = renderLoopback(mix.data(), frames);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
    }
    return rendered;
}

void AudioSystem::setMasterVolume(float volume) {
    state().masterVolume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    applyListenerGain();
}

float AudioSystem::getMasterVolume() {
    return state().masterVolume;
}

void AudioSystem::setMuted(bool muted) {
    state().muted = muted;
    applyListenerGain();
}

bool AudioSystem::isMuted() {
    return state().muted;
}

namespace {
// Holds or resumes the device's mixing where the extension exists; false where it does not.
bool pauseDevice(ALCdevice* device, bool paused) {
    if (device == nullptr || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return false;
    using Call = void(ALC_APIENTRY*)(ALCdevice*);
    auto call = reinterpret_cast<Call>(
        alcGetProcAddress(device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (call == nullptr) return false;
    call(device);
    return alcGetError(device) == ALC_NO_ERROR;
}
}  // namespace

void AudioSystem::setPaused(bool paused) {
    AudioState& s = state();
    if (s.paused == paused) return;
    s.paused = paused;
    if (paused) {
        s.devicePaused = s.backend == AudioBackend::Device && pauseDevice(s.device, true);
    } else if (s.devicePaused) {
        pauseDevice(s.device, false);
        s.devicePaused = false;
    }
    applyListenerGain();
}

bool AudioSystem::isPaused() {
    return state().paused;
}

float AudioSystem::getMaxVolume() {
    return state().gainLimit;
}

namespace audio_backend {

std::uint32_t getSession() {
    return state().session;
}

bool isMixing() {
    return state().context != nullptr;
}

unsigned createSource() {
    AudioState& s = state();
    if (s.context == nullptr) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (s.gainClampEx) alSourcef(source, AL_MAX_GAIN, s.gainLimit);
    s.sources.push_back(source);
    return source;
}

void deleteSource(std::uint32_t session, unsigned source) {
    if (!untrack(state().sources, session, source)) return;
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

unsigned createBuffer(const std::int16_t* samples, std::size_t frames, int channels, int sampleRate) {
    AudioState& s = state();
    if (s.context == nullptr) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    if (!fillBuffer(buffer, samples, frames, channels, sampleRate)) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    s.buffers.push_back(buffer);
    return buffer;
}

bool fillBuffer(unsigned buffer, const std::int16_t* samples, std::size_t frames, int channels,
                int sampleRate) {
    if (state().context == nullptr || buffer == 0) return false;
    alGetError();
    ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    auto bytes = static_cast<ALsizei>(frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t));
    alBufferData(buffer, format, samples, bytes, sampleRate);
    return alGetError() == AL_NO_ERROR;
}

void deleteBuffer(std::uint32_t session, unsigned buffer) {
    if (!untrack(state().buffers, session, buffer)) return;
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

float getGainLimit() {
    return state().gainLimit;
}

bool hasGainClampEx() {
    return state().gainClampEx;
}

}  // namespace audio_backend
}  // namespace zv

// zorvane: decoding sounds through libsndfile.
#include "platform/audio/audio_clip.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_error.hpp"

namespace zv {
namespace {

// Loaded clips by normalised path. Never destroyed: a clip released during static destruction
// must not find its cache gone.
std::unordered_map<std::string, AudioClipPtr>& cache() {
    static auto* clips = new std::unordered_map<std::string, AudioClipPtr>;
    return *clips;
}

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw AudioError("cannot load sound '" + path + "': " + why);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<std::size_t>(channels)),
      channels_(channels),
      sampleRate_(sampleRate) {}

AudioClip::~AudioClip() {
    audio_backend::deleteBuffer(bufferSession_, buffer_);
}

AudioClipPtr AudioClip::load(const std::string& path) {
    std::string key = std::filesystem::path(path).lexically_normal().string();
    auto cached = cache().find(key);
    if (cached != cache().end()) return cached->second;
    AudioClipPtr clip = decode(path);
    // Its samples can be read from the file again: the clip keeps none once OpenAL has its own.
    const_cast<AudioClip&>(*clip).path_ = path;
    cache().emplace(key, clip);
    return clip;
}

AudioClipPtr AudioClip::decode(const std::string& path) {
    if (path.empty()) fail(path, "no file name given");
    if (std::filesystem::is_directory(path)) fail(path, "it is a folder");

    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) fail(path, sf_strerror(nullptr));
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};

    if (info.channels < 1 || info.channels > 2) {
        fail(path, std::to_string(info.channels) + " channels (only mono and stereo are played)");
    }
    if (info.samplerate <= 0) fail(path, "no sample rate");
    if (info.frames < 0 || info.frames > std::numeric_limits<int>::max() / info.channels) {
        fail(path, "too long to hold in memory");
    }
    // Floats are read and scaled ourselves: libsndfile's own float-to-short conversion wraps
    // rather than clips for formats that store values beyond full scale.
    std::vector<float> decoded(static_cast<std::size_t>(info.frames) *
                               static_cast<std::size_t>(info.channels));
    sf_count_t frames = sf_readf_float(file, decoded.data(), info.frames);
    if (frames < 0) fail(path, sf_strerror(file));
    decoded.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels));
    return fromSamples(decoded, info.channels, info.samplerate, std::filesystem::path(path).stem().string());
}

void AudioClip::unloadAll() {
    cache().clear();
}

AudioClipPtr AudioClip::fromSamples(const std::vector<float>& samples, int channels, int sampleRate,
                                    std::string name) {
    if (channels != 1 && channels != 2) {
        throw AudioError("sound '" + name + "': " + std::to_string(channels) + " channels (only 1 or 2)");
    }
    if (sampleRate <= 0) throw AudioError("sound '" + name + "': sample rate must be positive");
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw AudioError("sound '" + name + "': sample count is not a whole number of frames");
    }
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        float clipped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
    });
    return AudioClipPtr(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

float AudioClip::getLength() const {
    return static_cast<float>(static_cast<double>(getFrameCount()) / sampleRate_);
}

std::size_t AudioClip::getFrameCount() const {
    return frames_;
}

unsigned AudioClip::acquireBuffer() const {
    std::uint32_t session = audio_backend::getSession();
    if (buffer_ != 0 && bufferSession_ == session) return buffer_;
    if (samples_.empty() && !path_.empty() && frames_ > 0) {
        // A new output (the device came back): the samples are read from the file again.
        try {
            AudioClipPtr again = decode(path_);
            if (again->frames_ == frames_ && again->channels_ == channels_)
                samples_ = std::move(again->samples_);
        } catch (const AudioError&) {
            // the file is gone or changed: the clip stays silent
        }
        if (samples_.empty()) return 0;
    }
    buffer_ = audio_backend::createBuffer(samples_.data(), frames_, channels_, sampleRate_);
    bufferSession_ = session;
    if (buffer_ != 0 && !path_.empty()) std::vector<std::int16_t>().swap(samples_);  // OpenAL holds a copy
    return buffer_;
}

}  // namespace zv

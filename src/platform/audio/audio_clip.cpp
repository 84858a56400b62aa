// zorvane: clips from sound files and from samples.
#include "platform/audio/audio_clip.hpp"

#include <filesystem>
#include <unordered_map>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_error.hpp"
#include "platform/audio/sound_reader.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

namespace zv {
namespace {

// Loaded clips by normalised path. Never destroyed: a clip released during static destruction
// must not find its cache gone.
std::unordered_map<std::string, AudioClipPtr>& cache() {
    static auto* clips = new std::unordered_map<std::string, AudioClipPtr>;
    return *clips;
}

// Clips by the name a scene gives them, keyed by the assets folder and the name.
std::unordered_map<std::string, AudioClipPtr>& named() {
    static auto* clips = new std::unordered_map<std::string, AudioClipPtr>;
    return *clips;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, std::size_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(frames),
      channels_(channels),
      sampleRate_(sampleRate) {}

AudioClip::~AudioClip() {
    // The session goes along because a clip can outlive the backend session that made its buffer.
    audio_backend::deleteBuffer(bufferSession_, buffer_);
}

AudioClipPtr AudioClip::load(const std::string& path) {
    // Normalising works on the text alone: "a/../b.ogg" and "b.ogg" share one entry, while a
    // relative and an absolute path to one file get two.
    std::string key = std::filesystem::path(path).lexically_normal().string();
    auto cached = cache().find(key);
    if (cached != cache().end()) return cached->second;
    // Only the header is read now: the samples are decoded when a mixer first needs them.
    const SoundReader header(path);
    auto* clip = new AudioClip(std::filesystem::path(path).stem().string(), {}, header.getFrameCount(),
                               header.getChannelCount(), header.getSampleRate());
    clip->path_ = path;
    // At 44100 Hz a clip of 220500 frames lasts exactly 5 seconds and stays in memory; one frame
    // more makes it streamed.
    clip->streamed_ = clip->getLength() > kStreamAbove;
    AudioClipPtr shared(clip);
    cache().emplace(key, shared);
    return shared;
}

std::vector<std::int16_t> AudioClip::decode() const {
    try {
        SoundReader reader(path_);
        // The vector is sized from the header seen at load, so the file must still agree with it
        // before any samples are read.
        if (reader.getFrameCount() == frames_ && reader.getChannelCount() == channels_) {
            std::vector<std::int16_t> samples(frames_ * static_cast<std::size_t>(channels_));
            const std::size_t got = reader.read(samples.data(), frames_);
            if (got == frames_) return samples;
        }
        Log::warning("sound '" + path_ + "' changed or is damaged since it was loaded; it stays silent");
    } catch (const AudioError& e) {
        Log::warning(std::string(e.what()) + "; it stays silent");
    }
    return {};
}

void AudioClip::unloadAll() {
    // Both maps hold shared pointers, so a clip loaded by name is freed only when both let go of
    // it.
    cache().clear();
    named().clear();
}

AudioClipPtr AudioClip::loadNamed(const std::string& name) {
    // The null character keeps folder and name apart: without it, folder "a" with name "bc" and
    // folder "ab" with name "c" would give the same key.
    std::string key = Assets::root().native();
    key += '\0';
    key += name;
    if (auto it = named().find(key); it != named().end()) return it->second;
    // The order decides which file wins when both exist. A name with no file is not remembered, so
    // the next call looks on the disk again.
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path file = Assets::path("sounds/" + name + ext);
        if (!std::filesystem::exists(file)) continue;
        AudioClipPtr clip = load(file.string());
        named().emplace(std::move(key), clip);
        return clip;
    }
    return nullptr;
}

AudioClipPtr AudioClip::fromSamples(const std::vector<float>& samples, int channels, int sampleRate,
                                    std::string name) {
    if (channels != 1 && channels != 2) {
        throw AudioError("sound '" + name + "': " + std::to_string(channels) + " channels (only 1 or 2)");
    }
    if (sampleRate <= 0) throw AudioError("sound '" + name + "': sample rate must be positive");
    // Five samples in stereo are refused; an empty vector passes and gives a clip of zero frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw AudioError("sound '" + name + "': sample count is not a whole number of frames");
    }
    std::vector<std::int16_t> pcm(samples.size());
    convertToPcm16(samples.data(), samples.size(), pcm.data());
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // path_ stays empty and streamed_ false, so a clip made this way plays from memory whatever
    // its length.
    return AudioClipPtr(new AudioClip(std::move(name), std::move(pcm), frames, channels, sampleRate));
}

float AudioClip::getLength() const {
    // The division is done in double because a float holds every whole number only up to 16777216,
    // about 380 seconds of frames at 44100 Hz.
    return static_cast<float>(static_cast<double>(getFrameCount()) / sampleRate_);
}

std::size_t AudioClip::getFrameCount() const {
    return frames_;
}

unsigned AudioClip::acquireBuffer() const {
    if (streamed_) return 0;
    std::uint32_t session = audio_backend::getSession();
    // A buffer number from an earlier session is worthless even when it is not 0, so both values
    // must match.
    if (buffer_ != 0 && bufferSession_ == session) return buffer_;
    if (!audio_backend::isMixing()) return 0;
    if (samples_.empty() && !path_.empty() && frames_ > 0) {
        samples_ = decode();
        // buffer_ and bufferSession_ are left as they were, so the next call tries the file again
        // and may log the warning again.
        if (samples_.empty()) return 0;
    }
    buffer_ = audio_backend::createBuffer(samples_.data(), frames_, channels_, sampleRate_);
    bufferSession_ = session;
    // Swapping with an empty vector releases the memory, which clear() need not do. Samples not
    // read from a file are kept, since a later session could not get them back; they are also kept
    // when the buffer could not be made, so a retry skips the decoding.
    if (buffer_ != 0 && !path_.empty()) std::vector<std::int16_t>().swap(samples_);  // OpenAL holds a copy
    return buffer_;
}

}  // namespace zv

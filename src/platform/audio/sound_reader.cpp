// zorvane: reading sound files through libsndfile.
#include "platform/audio/sound_reader.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/audio/audio_error.hpp"

namespace zv {
namespace {

// Never returns, so the checks that call it need no else branch.
[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw AudioError("cannot load sound '" + path + "': " + why);
}

SNDFILE* sndfile(void* f) {
    return static_cast<SNDFILE*>(f);
}

}  // namespace

void convertToPcm16(const float* in, std::size_t count, std::int16_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const float v = in[i];
        // The finite test comes first because clamp hands a NaN straight through, and lrint has no
        // defined result for it. Infinities also become 0, not full scale.
        const float clipped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        // Full scale gives 32767 or -32767, so -32768 never comes out; 0.5 scales to 16383.5 and
        // rounds to 16384 in the default rounding mode.
        out[i] = static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
    }
}

SoundReader::SoundReader(const std::string& path) {
    if (path.empty()) fail(path, "no file name given");
    if (std::filesystem::is_directory(path)) fail(path, "it is a folder");
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // A failed open leaves no handle to ask; given null, libsndfile reports the error of the last
    // open.
    if (file == nullptr) fail(path, sf_strerror(nullptr));
    file_ = file;
    // The file closes with this reader also when a check below throws.
    struct CloseOnThrow {
        // ~SoundReader does not run when the constructor throws, so this guard closes the handle;
        // a null r disarms it.
        SoundReader* r;
        ~CloseOnThrow() {
            if (r) sf_close(sndfile(std::exchange(r->file_, nullptr)));
        }
    } guard{this};
    if (info.channels < 1 || info.channels > 2) {
        fail(path, std::to_string(info.channels) + " channels (only mono and stereo are played)");
    }
    if (info.samplerate <= 0) fail(path, "no sample rate");
    // Dividing keeps frames times channels within int without overflowing: stereo may have up to
    // 1073741823 frames. The channel check above rules out a zero divisor.
    if (info.frames < 0 || info.frames > std::numeric_limits<int>::max() / info.channels) {
        fail(path, "too long to hold in memory");
    }
    frames_ = static_cast<std::size_t>(info.frames);
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    guard.r = nullptr;
}

SoundReader::~SoundReader() {
    if (file_ != nullptr) sf_close(sndfile(file_));
}

// The source keeps a null handle, so its destructor closes nothing, read returns 0 and rewind
// false.
SoundReader::SoundReader(SoundReader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      frames_(other.frames_),
      channels_(other.channels_),
      sampleRate_(other.sampleRate_),
      scratch_(std::move(other.scratch_)) {}

std::size_t SoundReader::read(std::int16_t* out, std::size_t frames) {
    if (file_ == nullptr || frames == 0) return 0;
    // Floats are read and scaled ourselves: libsndfile's own float-to-short conversion wraps
    // rather than clips for formats that store values beyond full scale.
    scratch_.resize(frames * static_cast<std::size_t>(channels_));
    // Counts frames, not samples: 512 stereo frames fill 1024 floats.
    const sf_count_t got = sf_readf_float(sndfile(file_), scratch_.data(), static_cast<sf_count_t>(frames));
    if (got <= 0) return 0;
    const auto n = static_cast<std::size_t>(got);
    convertToPcm16(scratch_.data(), n * static_cast<std::size_t>(channels_), out);
    return n;
}

bool SoundReader::rewind() {
    // sf_seek returns the new offset, or -1 on failure.
    return file_ != nullptr && sf_seek(sndfile(file_), 0, SEEK_SET) == 0;
}

}  // namespace zv

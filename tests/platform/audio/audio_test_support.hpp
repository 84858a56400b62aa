// Helpers for the audio tests: generated sines, hand-written WAV files and measurements of a mix.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio_system.hpp"

namespace zv::test {

/// Interleaved samples of a sine on every channel.
inline std::vector<float> sine(float hz, float seconds, int rate, float amplitude = 0.2f, int channels = 1) {
    auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * t));
        for (int c = 0; c < channels; ++c)
            out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return out;
}

/// Writes a 16-bit PCM WAV file byte by byte, so the loader is checked against a file it did not write.
inline void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                     int rate) {
    auto put32 = [](std::ofstream& f, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::ofstream& f, std::uint16_t v) {
        f.put(static_cast<char>(v & 0xff));
        f.put(static_cast<char>(v >> 8));
    };
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    auto ch = static_cast<std::uint16_t>(channels);
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);
    put16(f, ch);
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate * channels * 2));
    put16(f, static_cast<std::uint16_t>(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (float s : samples)
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lrint(s * 32767.0f))));
}

/// The left channel of the next `frames` frames of the loopback mix.
inline std::vector<float> renderLeft(int frames) {
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    AudioSystem::renderLoopback(mix.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = mix[2 * i];
    return left;
}

inline double rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

/// Frequency of a steady tone from its rising zero crossings.
inline double toneHz(const std::vector<float>& s, int rate) {
    int first = -1, last = -1, count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++count;
        }
    }
    if (count < 2) return 0.0;
    return (count - 1) * static_cast<double>(rate) / (last - first);
}

/// A fresh folder under the system temp folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("zv_audio_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace zv::test

#pragma once
// PNG files as plain RGBA pixels, for tools and checks that compare pictures.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zv {

/// A picture as RGBA8 bytes, rows packed from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Reads the size of the picture in a PNG file from its header, without decoding it; false when the
/// file cannot be read or is no PNG.
bool readPngSize(const std::filesystem::path& file, int& width, int& height);
/// Reads a PNG file; false with `error` set when it cannot be read.
bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string* error = nullptr);
/// Writes `image` as a PNG whole (through a temporary file beside it); false with `error` set.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error = nullptr);

}  // namespace zv

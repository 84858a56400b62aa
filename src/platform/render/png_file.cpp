#include "platform/render/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace zv {

bool readPngSize(const std::filesystem::path& file, int& width, int& height) {
    // The signature, then the IHDR chunk: its length and type, then width and height (big-endian).
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // PNG allows up to 2^31 - 1; a picture the renderer could hold is far smaller.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string* error) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        if (error) *error = "cannot read " + file.string() + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        if (error) *error = "cannot convert " + file.string() + ": " + SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    image.pixels.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        if (error) *error = "no picture to write to " + file.string();
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    std::filesystem::path tmp = file;
    tmp += ".part";
    const bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        if (error)
            *error = "cannot write " + file.string() +
                     (ok ? ": " + ec.message() : std::string(": ") + IMG_GetError());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace zv

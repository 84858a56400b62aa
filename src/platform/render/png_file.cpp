/*
 * Reads and writes PNG pictures as tightly packed 8-bit RGBA rows, top to bottom. The size query
 * parses only the first bytes of a file, while the full read decodes through libpng and the write
 * goes through an SDL surface. Each function returns false on failure, and the reader and writer
 * put a reason in the optional error string. A libpng error jumps back into the reader, which
 * cleans up in one place.
 */
#include "platform/render/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace zv {

bool readPngSize(const std::filesystem::path& file, int& width, int& height) {
    // The signature, then the IHDR chunk: its length and type, then width and height (big-endian).
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Eight signature bytes, four of length, four of type, then two sizes of four: hence the
    // offsets 12, 16 and 20 below.
    unsigned char head[24] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // Widening each byte before the shift keeps a high first byte out of the sign bit of an int.
    // Bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // PNG allows up to 2^31 - 1; a picture the renderer could hold is far smaller.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    // The outputs are written only once every check has passed, so a false return leaves them
    // untouched.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {
// libpng reports a fatal error through this, then jumps back to readPng's setjmp.
void onPngError(png_structp png, png_const_charp message) {
    // The text is copied before the jump, as libpng may have built it in a buffer on the stack
    // being abandoned.
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message;
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}
}  // namespace

bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string* error) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        if (error) *error = "cannot read " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string why = "not a PNG file";
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Creation failures and every later libpng error end up here, so both structs and the file are
    // released once and no half-decoded picture is left.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        image = {};
        if (error) *error = "cannot read " + file.string() + ": " + why;
        return false;
    }
    // The data's CRC-32 in each chunk already guards every byte: the second checksum of its zlib
    // stream (a sixth of the decoding work for our art) is not worked out again.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_init_io(png, in);
    png_read_info(png, info);
    // Whatever the file holds comes out as 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where the picture has none; existing alpha, or transparency expanded
    // above, is kept.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // An interlaced file needs seven passes over the same rows, each filling in more pixels;
    // others need one.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The buffer below is sized for four bytes a pixel, so a longer row would write past it.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row size");
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * width * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        if (error) *error = "no picture to write to " + file.string();
        return false;
    }
    // The surface borrows the image's pixels without copying, so the image must outlive it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // Writing beside the target and renaming afterwards means a failed save leaves an existing
    // picture intact.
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
        // Must follow the message, because this call overwrites ec.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace zv

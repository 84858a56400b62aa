// Reading PNG files of every kind libpng writes as RGBA, and refusing damaged ones.
#include "platform/render/png_file.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Kind {
    const char* name;
    int colorType, bitDepth, interlace;
    std::vector<std::uint8_t> row;   // one row of two pixels as written (palette indices for a palette)
    std::vector<std::uint8_t> rgba;  // the same two pixels as read
};

// Writes a 2 x 3 picture of `kind` whose three rows are all `kind.row` (with a red-and-clear palette).
void writeKind(const fs::path& file, const Kind& kind) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, 2, 3, kind.bitDepth, kind.colorType, kind.interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
        png_byte alpha[1] = {0};
        png_set_PLTE(png, info, palette, 2);
        png_set_tRNS(png, info, alpha, 1, nullptr);
    }
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < 3; ++y) png_write_row(png, kind.row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

class PngFile : public ::testing::Test {
  protected:
    // A folder of its own: ctest runs the cases of this suite side by side, in separate processes.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zv-png-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(PngFile, EveryKindIsReadAsRgba) {
    // clang-format off
    const std::vector<Kind> kinds = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE,
         {1, 2, 3, 4, 250, 251, 252, 0}, {1, 2, 3, 4, 250, 251, 252, 0}},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE,
         {1, 2, 3, 200, 201, 202}, {1, 2, 3, 255, 200, 201, 202, 255}},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, {7, 250}, {7, 7, 7, 255, 250, 250, 250, 255}},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, {0, 1}, {255, 0, 0, 0, 0, 0, 255, 255}},
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16, PNG_INTERLACE_NONE,
         {1, 0, 2, 0, 3, 0, 255, 255, 9, 0, 8, 0, 7, 0, 0, 0}, {1, 2, 3, 255, 9, 8, 7, 0}},
        {"interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7,
         {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
    };
    // clang-format on
    for (const Kind& kind : kinds) {
        const fs::path file = dir / (std::string(kind.name) + ".png");
        writeKind(file, kind);
        int w = 0, h = 0;
        EXPECT_TRUE(zv::readPngSize(file, w, h)) << kind.name;
        EXPECT_EQ(w, 2) << kind.name;
        EXPECT_EQ(h, 3) << kind.name;
        zv::RgbaImage image;
        std::string error;
        ASSERT_TRUE(zv::readPng(file, image, &error)) << kind.name << ": " << error;
        ASSERT_EQ(image.width, 2) << kind.name;
        ASSERT_EQ(image.height, 3) << kind.name;
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < 3; ++y) expected.insert(expected.end(), kind.rgba.begin(), kind.rgba.end());
        EXPECT_EQ(image.pixels, expected) << kind.name;
    }
}

// The picture's data is checked by its chunk's CRC: a changed byte is an error naming the file, as are a
// missing file and one that is no PNG.
TEST_F(PngFile, DamagedMissingAndForeignFilesAreRefused) {
    writeKind(dir / "good.png", {"rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, {1, 2, 3, 4, 5, 6}, {}});
    std::ifstream in(dir / "good.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    bytes[idat + 6] = static_cast<char>(bytes[idat + 6] ^ 0x40);
    std::ofstream(dir / "damaged.png", std::ios::binary) << bytes;
    std::ofstream(dir / "words.png") << "not a picture at all, only words";
    for (const char* name : {"damaged.png", "absent.png", "words.png"}) {
        zv::RgbaImage image;
        std::string error;
        EXPECT_FALSE(zv::readPng(dir / name, image, &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_TRUE(image.pixels.empty()) << name;
    }
    int w = 0, h = 0;
    EXPECT_FALSE(zv::readPngSize(dir / "words.png", w, h));
    EXPECT_FALSE(zv::readPngSize(dir / "absent.png", w, h));
}

}  // namespace

// `zorvane screenshot --level N --shot DX,DY… --at S`: the level played through the input path
// and pictured S seconds after the last release, on a copy of the progress store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "run_zorvane.hpp"

namespace {

using levels_test::Ran;

// Each test gets a data directory of its own under the system's temporary path, which also
// receives the pictures. Commands run as separate processes, so a test can judge them only by exit
// code, printed text and the files they leave there.
class ScreenshotShots : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so the removal in TearDown is what gives the next one an empty store.
        dir_ = std::filesystem::temp_directory_path() / ("zv_shot_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Ran run(const std::string& args) const {
        // Standard error is joined in, so usage text is found whichever stream carries it.
        return levels_test::runZorvane("--data-dir " + dir_.string() + " " + args, true);
    }
    std::string png(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

// Width and height from a PNG's header, or 0x0 when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    // A missing file or one shorter than 24 bytes fails the read and gives 0x0 as well, so callers
    // need no separate existence check.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G')
        return {0, 0};
    // PNG numbers are big-endian: bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320. The cast comes before
    // the shift because a byte of 128 or more, promoted to a signed int, would not fit when
    // shifted by 24.
    auto be = [&](int i) {
        return uint32_t(h[i]) << 24 | uint32_t(h[i + 1]) << 16 | uint32_t(h[i + 2]) << 8 | h[i + 3];
    };
    // The 8-byte signature, then the first chunk's 4-byte length and 4-byte type, put the width at
    // offset 16 and the height at 20.
    return {be(16), be(20)};
}

TEST_F(ScreenshotShots, PicturesTheLevelAfterTheShotsAndLeavesProgressAlone) {
    // Gives the store a level 1 result, so the picture is taken from existing progress.
    ASSERT_EQ(run("prefs set level1 3").code, 0);
    Ran r = run("screenshot --level 2 --shot -1.369,0.291 --at 5 --size 320x180 --out " + png("won.png"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(pngSize(png("won.png")), std::make_pair(320u, 180u));
    // The won level was played on a copy: the store still has no stars for it.
    EXPECT_NE(run("prefs get level2").out.find("no value is stored"), std::string::npos);
    // Mid-flight and after the result the level looks different.
    ASSERT_EQ(
        run("screenshot --level 2 --shot -1.369,0.291 --at 0.3 --size 320x180 --out " + png("flight.png"))
            .code,
        0);
    std::ifstream a(png("won.png"), std::ios::binary), b(png("flight.png"), std::ios::binary);
    std::string wonBytes((std::istreambuf_iterator<char>(a)), {}),
        flightBytes((std::istreambuf_iterator<char>(b)), {});
    // Both runs use the same level, shot and size; only the moment differs, 5 s against 0.3 s
    // after the release.
    EXPECT_NE(wonBytes, flightBytes);
}

TEST_F(ScreenshotShots, BadShotsAreUsageErrorsThatWriteNothing) {
    // Each string ends in `--out ` so that the path can be appended. In the last one `--shot` is
    // followed directly by `--out` and so has no value.
    for (const char* args :
         {"screenshot --scene LEVEL2 --shot 1,1 --out ", "screenshot --level 2 --shot 1 --out ",
          "screenshot --level 2 --shot 1,x --out ", "screenshot --level 2 --shot --out "}) {
        Ran r = run(std::string(args) + png("bad.png"));
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args;
        EXPECT_FALSE(std::filesystem::exists(png("bad.png"))) << args;
    }
}

TEST_F(ScreenshotShots, TheLevelSelectionShowsTheChosenWorldsPages) {
    std::map<std::string, std::string> pictures;
    for (const char* world : {"N", "D", "S"}) {
        const std::string file = png((std::string("select_") + world + ".png").c_str());
        Ran r = run(std::string("screenshot --scene LEVEL_SELECT_new --world ") + world +
                    " --at 1 --size 320x180 --out " + file);
        ASSERT_EQ(r.code, 0) << world << "\n" << r.out;
        std::ifstream in(file, std::ios::binary);
        pictures[world] = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of a failure message, which
    // EXPECT_NE would print.
    EXPECT_TRUE(pictures["N"] != pictures["D"]) << "the desert pages look like the forest's";
    EXPECT_TRUE(pictures["D"] != pictures["S"]) << "the snow pages look like the desert's";
    Ran bad = run("screenshot --scene LEVEL_SELECT_new --world X --out " + png("bad.png"));
    EXPECT_EQ(bad.code, 2) << bad.out;
    EXPECT_FALSE(std::filesystem::exists(png("bad.png")));
}

// The arguments are well formed here, so the exit code is 1 and not the 2 of a usage error.
TEST_F(ScreenshotShots, AMissingLevelFailsWithoutAFile) {
    Ran r = run("screenshot --level 999 --shot -1,0 --out " + png("none.png"));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_FALSE(std::filesystem::exists(png("none.png")));
}

}  // namespace

// The visual check: each key screen (screens.txt) is rendered headless by `zorvane screenshot` and
// compared with its golden picture in golden/. The tolerance ignores anti-aliasing noise but
// catches a moved button, a missing layer or a cut-off text. See README.md for re-recording.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture_compare.hpp"
#include "platform/render/png_file.hpp"
#include "platform/store/prefs.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kHere = fs::path(ZORVANE_SOURCE_DIR) / "tests" / "visual";

/// One line of screens.txt.
struct Screen {
    std::string name, store, language, size;
    std::string arguments;  // for zorvane screenshot, scripts made absolute
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

std::vector<Screen> readScreens() {
    std::vector<Screen> out;
    std::ifstream in(kHere / "screens.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Screen s;
        words >> s.name >> s.store >> s.language >> s.size;
        std::string word;
        while (words >> word) {
            if (word.rfind("scripts/", 0) == 0) word = (kHere / word).string();
            s.arguments += " " + word;
        }
        out.push_back(s);
    }
    return out;
}

// The progress a picture is taken with, written into a store of its own.
void fillStore(const fs::path& dir, const std::string& kind) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    zv::Prefs::open(dir);
    auto pass = [](int level, int stars) { zv::Prefs::setInt("level" + std::to_string(level), stars); };
    if (kind == "played") {
        const int stars[] = {3, 2, 1, 3, 2, 3};
        for (int i = 0; i < 6; ++i) pass(i + 1, stars[i]);
    } else if (kind == "all") {
        for (int level = 1; level <= 36; ++level) pass(level, 3);
        for (int level = 113; level <= 150; ++level) pass(level, 3);
        for (int level = 213; level <= 224; ++level) pass(level, 3);
    }
    zv::Prefs::setInt("SOUND", 1);
    zv::Prefs::close();
}

class Visual : public ::testing::TestWithParam<Screen> {};

TEST_P(Visual, MatchesItsGolden) {
    const Screen& s = GetParam();
    const fs::path work = fs::path(ZORVANE_BINARY_DIR) / "visual";
    const fs::path store = work / "stores" / s.name;
    const fs::path shot = work / (s.name + ".png");
    fs::create_directories(work);
    fillStore(store, s.store);
    fs::remove(shot);
    const fs::path log = work / (s.name + ".log");
    const std::string command = std::string(ZORVANE_EXE) + " --data-dir " + store.string() + " --lang " +
                                s.language + " screenshot" + s.arguments + " --size " + s.size + " --out " +
                                shot.string() + " >" + log.string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\nsee " << log;

    zv::RgbaImage rendered, golden;
    std::string error;
    ASSERT_TRUE(zv::readPng(shot, rendered, &error)) << error;
    // Goldens are kept at half size (2 x 2 pixels averaged): small in the repository, and still
    // sharp enough to show a moved button or a cut-off text.
    const zv::RgbaImage half = visual::halfSize(rendered);
    const fs::path goldenFile = kHere / "golden" / (s.name + ".png");
    if (std::getenv("ZORVANE_RECORD_GOLDENS")) {
        ASSERT_TRUE(zv::writePng(goldenFile, half, &error)) << error;
        fs::remove(shot);
        GTEST_SKIP() << "recorded " << goldenFile << ": look at it before committing it";
    }
    ASSERT_TRUE(zv::readPng(goldenFile, golden, &error))
        << error << "\n(record the goldens: see tests/visual/README.md)";
    const visual::Difference d = visual::compare(half, golden);
    if (d.matches()) {
        fs::remove(shot);
        return;
    }
    const fs::path diffFile = work / (s.name + ".diff.png");
    zv::writePng(diffFile, d.picture);
    ADD_FAILURE() << s.name << " differs from its golden: " << d.describe() << "\n  rendered:   " << shot
                  << "\n  difference: " << diffFile << "\n  golden:     " << goldenFile;
}

INSTANTIATE_TEST_SUITE_P(Screens, Visual, ::testing::ValuesIn(readScreens()),
                         [](const ::testing::TestParamInfo<Screen>& p) { return p.param.name; });

}  // namespace

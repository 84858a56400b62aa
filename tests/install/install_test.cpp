// The game as a packager installs it: `cmake --install` into a temporary prefix, the desktop's
// own validators on its entry and metadata, and the installed binary run from that prefix with
// the build tree out of its reach.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_zorvane.hpp"

namespace {

namespace fs = std::filesystem;
using zorvane::testing::haveTool;

struct Ran {
    int code = -1;
    std::string out;  // standard output and standard error together
};

Ran shell(const std::string& command) {
    Ran r;
    if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        const int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

std::string quoted(const fs::path& p) {
    return std::string("'").append(p.string()).append("'");
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Installed : public ::testing::Test {
  protected:
    // One installation for the whole suite, stripped as a package would ship it.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "zv-install-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        root_ = pattern;
        install_ = shell(std::string("'") + ZORVANE_CMAKE + "' --install '" + ZORVANE_BINARY_DIR +
                         "' --strip --prefix " + quoted(root_ / "prefix"));
    }
    static void TearDownTestSuite() {
        if (!root_.empty()) fs::remove_all(root_);
    }
    void SetUp() override { ASSERT_EQ(install_.code, 0) << install_.out; }

    static fs::path prefix() { return root_ / "prefix"; }

    // Runs the installed zorvane from outside the build and source trees. Where mount namespaces
    // are at hand both trees are hidden under empty folders for the run, so nothing there can be
    // reached by any path.
    static Ran runInstalled(const std::string& args) {
        static const bool canHide = shell("unshare -rm true").code == 0;
        std::string run = "cd " + quoted(root_) + " && env -u ZORVANE_ASSETS -u ZORVANE_EXTRA_SCENES " +
                          quoted(prefix() / "bin/zorvane") + " " + args;
        if (!canHide) return shell(run);
        std::string hide = std::string("mount -t tmpfs none '") + ZORVANE_BINARY_DIR +
                           "' && mount -t tmpfs none '" + ZORVANE_SOURCE_DIR + "' && " + run;
        std::string escaped;
        for (char c : hide) escaped += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return shell("unshare -rm sh -c '" + escaped + "'");
    }

    static fs::path root_;
    static Ran install_;
};

fs::path Installed::root_;
Ran Installed::install_;

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string data = readFile(file);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(Installed, EveryFileIsWhereTheDesktopLooksForIt) {
    for (const char* file :
         {"bin/zorvane", "share/zorvane/scenes/LEVEL1.json", "share/zorvane/prefabs",
          "share/zorvane/art/ball.png", "share/zorvane/art/icon.png", "share/zorvane/sounds/star.ogg",
          "share/applications/zorvane.desktop", "share/metainfo/com.zorvane.game.metainfo.xml",
          "share/icons/hicolor/scalable/apps/zorvane.svg", "share/man/man6/zorvane.6"})
        EXPECT_TRUE(fs::exists(prefix() / file)) << file;
    // Sounds ship compressed: no WAV left over from older builds travels with them.
    for (const fs::directory_entry& e : fs::directory_iterator(prefix() / "share/zorvane/sounds"))
        EXPECT_EQ(e.path().extension(), ".ogg") << e.path();
    for (int size : {48, 128, 256}) {
        const fs::path png = prefix() / "share/icons/hicolor" /
                             (std::to_string(size) + "x" + std::to_string(size)) / "apps/zorvane.png";
        EXPECT_EQ(pngSize(png), std::make_pair(size, size)) << png;
    }
    // The binary learns where its assets are from where it is, not from where it was built.
    const std::string binary = readFile(prefix() / "bin/zorvane");
    EXPECT_EQ(binary.find(ZORVANE_BINARY_DIR), std::string::npos);
    EXPECT_EQ(binary.find(ZORVANE_SOURCE_DIR), std::string::npos);
}

TEST_F(Installed, TheDesktopEntryAndTheMetadataPassTheirValidators) {
    struct Case {
        const char* tool;
        std::string command;
    };
    const Case cases[] = {
        {"desktop-file-validate",
         "desktop-file-validate " + quoted(prefix() / "share/applications/zorvane.desktop")},
        {"appstreamcli", "appstreamcli validate --no-net " +
                             quoted(prefix() / "share/metainfo/com.zorvane.game.metainfo.xml")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(haveTool(c.tool)) << c.tool << " is missing: scripts/bootstrap installs it";
        Ran r = shell(c.command);
        EXPECT_EQ(r.code, 0) << c.command << "\n" << r.out;
    }
}

TEST_F(Installed, TheInstalledGameRunsFromItsPrefix) {
    // A scene that only the installed folder has: check-scenes counts it, so it reads that folder.
    fs::copy_file(prefix() / "share/zorvane/scenes/LEVEL1.json",
                  prefix() / "share/zorvane/scenes/OnlyInstalled.json", fs::copy_options::overwrite_existing);
    size_t scenes = 0;
    for (const char* dir : {"scenes", "prefabs"})
        for (const auto& e : fs::directory_iterator(prefix() / "share/zorvane" / dir))
            scenes += e.path().extension() == ".json";
    Ran checked = runInstalled("check-scenes");
    EXPECT_EQ(checked.code, 0) << checked.out;
    EXPECT_NE(checked.out.find(std::to_string(scenes) + " of " + std::to_string(scenes) + " files are valid"),
              std::string::npos)
        << checked.out;

    std::ifstream solutions(fs::path(ZORVANE_SOURCE_DIR) / "assets/solutions.json");
    std::ostringstream shots;
    for (const auto& entry : nlohmann::json::parse(solutions))
        if (entry["level"] == 1)
            for (const auto& s : entry["shots"])
                shots << " --shot " << s[0].get<double>() << "," << s[1].get<double>();
    ASSERT_FALSE(shots.str().empty()) << "level 1 has no recorded solution";
    Ran played = runInstalled("--data-dir " + quoted(root_ / "data") + " play-level 1 --json" + shots.str());
    ASSERT_EQ(played.code, 0) << played.out;
    EXPECT_NE(played.out.find("\"result\":\"won\""), std::string::npos) << played.out;

    Ran version = runInstalled("--version");
    EXPECT_EQ(version.out, std::string("zorvane ") + ZORVANE_VERSION + "\n");
}

}  // namespace

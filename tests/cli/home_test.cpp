// Where the game keeps the player's progress when the home folder is not what it expects: a home
// that cannot be written, no display at all, and the headless commands that must not save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_zorvane.hpp"
#include "support/scripted_paths.hpp"

namespace {

namespace fs = std::filesystem;
using zorvane::testing::runZorvane;
using zorvane::testing::ZorvaneRun;

class HomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zv-home-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "home", fs::perms::owner_all, ec);
        fs::remove_all(dir_);
    }
    // Runs zorvane from the test's folder with `home` as HOME and no XDG folders, so that every
    // default lies in that home; `env` adds env(1) options and settings.
    ZorvaneRun run(const fs::path& home, const std::string& args, const std::string& env = "") {
        return runZorvane(args, "cd '" + dir_.string() +
                                    "' && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME " + env +
                                    " HOME='" + home.string() + "'");
    }
    // Every path under the test's folder, to see that a run left nothing behind.
    std::set<std::string> files() const {
        std::set<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) all.insert(e.path().string());
        return all;
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

// Level 1's recorded winning pull, as "DX,DY".
std::string recordedPull() {
    std::ifstream in(fs::path(ZORVANE_SOURCE_DIR) / "assets/solutions.json");
    for (const auto& entry : nlohmann::json::parse(in))
        if (entry["level"] == 1)
            return std::to_string(entry["shots"][0][0].get<double>()) + "," +
                   std::to_string(entry["shots"][0][1].get<double>());
    return {};
}

TEST_F(HomeTest, AHomeThatCannotBeWrittenStillStartsALevelTellsOnceAndWritesNothing) {
    struct Case {
        const char* what;
        bool asRootToo;  // root writes into read-only folders anyway
        void (*make)(const fs::path& home);
    };
    const Case cases[] = {
        {"a file where the home folder should be", true, [](const fs::path& h) { std::ofstream(h) << ""; }},
        {"a read-only home folder", false,
         [](const fs::path& h) {
             fs::create_directory(h);
             fs::permissions(h, fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    // Into level 1 and its first turn. The window plays in real time, so the test throws no ball
    // there: whether a throw lands in time depends on the machine's load, not on the home.
    const fs::path script = write("play.txt", std::string(zorvane::testing::kScriptToLevelOne) +
                                                  "2 tap Canvas/PauseUI/pauseBtn\nquit\n");
    for (const Case& c : cases) {
        if (!c.asRootToo && ::geteuid() == 0) continue;
        SCOPED_TRACE(c.what);
        const fs::path home = dir_ / "home";
        fs::remove_all(home);
        c.make(home);
        const std::set<std::string> before = files();
        ZorvaneRun r = run(home, "--lang en --ads none play --trace --input-script '" + script.string() + "'",
                           "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(r.code, 0) << r.all();
        EXPECT_TRUE(r.out.ends_with("scene LEVEL1\n")) << r.all();
        const std::string notice = "Your progress will not be saved this time.";
        const size_t at = r.err.find(notice);
        EXPECT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(notice, at + 1), std::string::npos) << "told once\n" << r.err;
        EXPECT_EQ(files(), before);
        std::error_code ec;
        fs::permissions(home, fs::perms::owner_all, ec);
    }
}

TEST_F(HomeTest, WithoutADisplayTheWindowStopsAtOnceAndSaysWhy) {
    fs::create_directory(dir_ / "home");
    ZorvaneRun r = run(dir_ / "home", "", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(dir_ / "home")) << "nothing is made for a game that did not start";
}

TEST_F(HomeTest, PlayLevelSavesStarsOnlyIntoAStoreItIsGiven) {
    const fs::path home = dir_ / "home";
    const std::string store = (home / ".local/share/zorvane").string();
    struct Case {
        const char* what;
        std::string dataDir;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"the player's own store, by default", "", "1\n"},
        {"a store named with --data-dir", "--data-dir '" + store + "' ", "3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run(home, "prefs set level1 1").code, 0);
        ZorvaneRun played = run(home, c.dataDir + "play-level 1 --json --shot " + recordedPull());
        ASSERT_EQ(played.code, 0) << played.all();
        nlohmann::json result = nlohmann::json::parse(played.out, nullptr, false);
        EXPECT_EQ(result["result"], "won") << played.out;
        EXPECT_EQ(result["stored"], 3) << "the run sees its own win";
        EXPECT_EQ(run(home, "prefs get level1").out, c.storedAfter);
    }
}

}  // namespace

#include "cli/commands.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>

#include "core/level_runner.hpp"
#include "core/level_solver.hpp"
#include "platform/app/app.hpp"
#include "platform/device/links.hpp"
#include "platform/engine/application.hpp"
#include "progress/main_menu_controller.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_error.hpp"

namespace zorvane::cli {

namespace {

/// The scene the game opens on.
constexpr const char* kFirstScene = "Splash";

const std::map<std::string, std::string>& usages() {
    static const std::map<std::string, std::string> u = {
        {"play", "zorvane [--data-dir DIR] [--lang CODE] [--fullscreen]"},
        {"screenshot", "zorvane screenshot (--scene NAME | --level N) [--at SECONDS] [--size WxH] --out FILE.png"},
    };
    return u;
}

int badArgs(const std::string& command, const std::string& problem) {
    std::cerr << "zorvane " << command << ": " << problem << "\n";
    if (auto it = usages().find(command); it != usages().end()) std::cerr << "usage: " << it->second << "\n";
    return 2;
}

/// Opens the progress store for a run of the game. A damaged store has been kept aside and a new
/// one started: the player is told where the old file is, and play goes on. Any other failure stops.
bool openStore(const Options& o) {
    try {
        zv::Prefs::open(o.dataDir);
    } catch (const zv::StoreError& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        return e.wasRecovered();
    }
    return true;
}

int play(const Options& o, const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--fullscreen") continue;
        return badArgs("play", "unknown argument '" + a + "'");
    }
    if (!openStore(o)) return 1;
    zv::AppOptions app;
    app.firstScene = kFirstScene;
    app.fullscreen = o.fullscreen || !args.empty();
    app.onStart = [] { zv::AudioListener::openOutput(zv::AudioOutput::Device); };
    MainMenuController::quitApplication = [] { zv::Application::quit(); };
    MainMenuController::openLink = [](const std::string& url) { zv::openLink(url); };
    int rc = zv::runWindowed(app);
    zv::AudioListener::closeOutput();
    zv::Prefs::close();
    return rc;
}

bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

int screenshot(const Options& o, const std::vector<std::string>& args) {
    zv::ScreenshotOptions shot;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--scene" && hasValue) {
            shot.scene = args[++i];
        } else if (a == "--level" && hasValue) {
            int n = 0;
            if (!parseInt(args[++i], n) || n <= 0) return badArgs("screenshot", "--level needs a level number");
            shot.scene = "LEVEL" + std::to_string(n);
        } else if (a == "--at" && hasValue) {
            try {
                size_t used = 0;
                shot.atSeconds = std::stof(args[++i], &used);
                if (used != args[i].size() || shot.atSeconds < 0 || shot.atSeconds > 600) throw std::invalid_argument("");
            } catch (const std::exception&) {
                return badArgs("screenshot", "--at needs seconds between 0 and 600");
            }
        } else if (a == "--size" && hasValue) {
            const std::string& v = args[++i];
            size_t x = v.find('x');
            if (x == std::string::npos || !parseInt(v.substr(0, x), shot.width) ||
                !parseInt(v.substr(x + 1), shot.height) || shot.width < 16 || shot.height < 16 || shot.width > 7680 ||
                shot.height > 4320)
                return badArgs("screenshot", "--size needs WIDTHxHEIGHT, e.g. 1920x1080");
        } else if (a == "--out" && hasValue) {
            shot.outPng = args[++i];
        } else {
            return badArgs("screenshot", "unknown or incomplete argument '" + a + "'");
        }
    }
    if (shot.scene.empty()) return badArgs("screenshot", "give --scene NAME or --level N");
    if (shot.outPng.empty()) return badArgs("screenshot", "give --out FILE.png");
    // A screenshot shows the player's progress but never changes it: it works on a copy of the store.
    std::error_code ec;
    std::filesystem::path copy = std::filesystem::temp_directory_path(ec) / ("zorvane-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(copy, ec);
    if (std::filesystem::is_regular_file(o.dataDir / "progress.db", ec))
        std::filesystem::copy_file(o.dataDir / "progress.db", copy / "progress.db", ec);
    try {
        zv::Prefs::open(copy);
    } catch (const zv::StoreError&) {
        zv::Prefs::openInMemory();
    }
    shot.onStart = [] { zv::AudioListener::openOutput(zv::AudioOutput::Silent); };
    int rc = zv::runScreenshot(shot);
    zv::AudioListener::closeOutput();
    zv::Prefs::close();
    std::filesystem::remove_all(copy, ec);
    return rc;
}

}  // namespace

void addGameCommands(std::map<std::string, Command>& commands) {
    commands["play"] = play;
    commands["screenshot"] = screenshot;
    commands["play-level"] = zorvane::runPlayLevel;
    commands["solve"] = zorvane::runSolve;
}

}  // namespace zorvane::cli

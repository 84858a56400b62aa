#include "cli/commands.hpp"



#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/input_script.hpp"
#include "core/level_runner.hpp"
#include "core/level_solver.hpp"
#include "platform/app/app.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/device/links.hpp"
#include "platform/device/message_box.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/scene.hpp"
#include "progress/main_menu_controller.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/log.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_error.hpp"

namespace zorvane::cli {

namespace {

/// The scene the game opens on.
constexpr const char* kFirstScene = "Splash";

const std::map<std::string, std::string>& usages() {
    static const std::map<std::string, std::string> u = {
        {"play", "zorvane [--data-dir DIR] [--lang CODE] [--fullscreen]"},
        {"screenshot", "zorvane screenshot (--scene NAME | --level N [--shot DX,DY]…) [--at SECONDS] [--size WxH] --out FILE.png"},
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
/// `notice` receives the message for the player when a damaged store was replaced.
bool openStore(const Options& o, std::string& notice) {
    try {
        zv::Prefs::open(o.dataDir);
    } catch (const zv::StoreError& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        if (e.wasRecovered()) notice = e.what();
        return e.wasRecovered();
    }
    return true;
}

int play(const Options& o, const std::vector<std::string>& args) {
    // Hidden options for end-to-end checks: --input-script FILE replays a scripted player,
    // --trace prints "scene NAME" whenever the active scene changes.
    bool fullscreen = o.fullscreen, trace = false;
    std::optional<InputScript> script;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--input-script" && i + 1 < args.size()) {
            try {
                script = InputScript::load(args[++i]);
            } catch (const std::exception& e) {
                return badArgs("play", e.what());
            }
        } else {
            return badArgs("play", "unknown argument '" + a + "'");
        }
    }
    std::string storeNotice;
    if (!openStore(o, storeNotice)) return 1;
    zv::AppOptions app;
    app.firstScene = kFirstScene;
    app.fullscreen = fullscreen;
    app.onStart = [&storeNotice] {
        zv::AudioListener::openOutput(zv::AudioOutput::Device);
        // The saved progress could not be read and a new store was started: the player sees why
        // and where the old file was kept before the game goes on.
        if (!storeNotice.empty()) zv::showWarning("Zorvane: saved progress", storeNotice);
    };
    std::string lastScene, scriptError;
    if (trace || script) {
        app.onFrame = [&] {
            if (trace && zv::SceneManager::activeSceneName() != lastScene) {
                lastScene = zv::SceneManager::activeSceneName();
                std::cout << "scene " << lastScene << std::endl;
            }
            if (!script) return true;
            switch (script->advance()) {
                case InputScript::Status::Quit:
                    return false;
                case InputScript::Status::Failed:
                    scriptError = script->error();
                    return false;
                default:
                    return true;
            }
        };
    }
    MainMenuController::quitApplication = [] { zv::Application::quit(); };
    MainMenuController::openLink = [](const std::string& url) { zv::openLink(url); };
    int rc = zv::runWindowed(app);
    zv::AudioListener::closeOutput();
    zv::Prefs::close();
    if (!scriptError.empty()) {
        std::cerr << "zorvane: input script failed: " << scriptError << "\n";
        return 1;
    }
    return rc;
}

bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The level played as play-level plays it, pictured `options.atSeconds` after the last release.
int screenshotAfterShots(int level, const std::vector<zv::Vec2>& shots, const zv::ScreenshotOptions& options) {
    std::unique_ptr<zv::HeadlessRunner> runner;
    std::string error;
    bool saved = false;
    LevelRunOptions run;
    run.stopAfterLastShot = options.atSeconds;
    run.onStart = [&] {
        runner = std::make_unique<zv::HeadlessRunner>(true, options.width, options.height);
        zv::AudioListener::openOutput(zv::AudioOutput::Silent);
    };
    run.onEnd = [&] {
        // The picture shows the level as it stands now, without another step of game time.
        zv::RenderSystem::get().render();
        saved = runner->savePng(options.outPng, &error);
        runner.reset();
    };
    try {
        zv::Log::setQuiet(true);
        playLevel(level, shots, run);
        zv::Log::setQuiet(false);
    } catch (const std::exception& e) {
        zv::Log::setQuiet(false);
        error = e.what();
    }
    if (saved) return 0;
    std::cerr << "zorvane: " << error << "\n";
    return 1;
}

int screenshot(const Options& o, const std::vector<std::string>& args) {
    zv::ScreenshotOptions shot;
    int level = 0;
    std::vector<zv::Vec2> shots;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--scene" && hasValue) {
            shot.scene = args[++i];
        } else if (a == "--level" && hasValue) {
            int n = 0;
            if (!parseInt(args[++i], n) || n <= 0) return badArgs("screenshot", "--level needs a level number");
            shot.scene = "LEVEL" + std::to_string(n);
            level = n;
        } else if (a == "--shot" && hasValue) {
            zv::Vec2 s;
            if (!parseShot(args[++i], s)) return badArgs("screenshot", "--shot needs DX,DY in world units");
            shots.push_back(s);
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
    if (!shots.empty() && (level == 0 || shot.scene != "LEVEL" + std::to_string(level)))
        return badArgs("screenshot", "--shot plays a level: give --level N");
    // A screenshot shows the player's progress but never changes it: it works on a copy of the store.
    zv::Prefs::openCopyOf(o.dataDir);
    shot.onStart = [] { zv::AudioListener::openOutput(zv::AudioOutput::Silent); };
    int rc = shots.empty() ? zv::runScreenshot(shot) : screenshotAfterShots(level, shots, shot);
    zv::AudioListener::closeOutput();
    zv::Prefs::close();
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

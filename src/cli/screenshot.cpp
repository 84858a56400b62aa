// `zorvane screenshot …`: renders a scene, or a level after played shots, headless into a PNG.

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "cli/commands.hpp"
#include "cli/input_script.hpp"
#include "core/global.hpp"
#include "core/level_runner.hpp"
#include "monetization/shop_script.hpp"
#include "platform/app/app.hpp"
#include "platform/app/headless_runner.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/engine/log.hpp"
#include "platform/render/render_system.hpp"
#include "platform/store/prefs.hpp"

namespace zorvane::cli {

namespace {

constexpr const char* kUsage =
    "zorvane screenshot (--scene NAME [--script FILE] | --level N [--shot DX,DY]…) [--world N|D|S] "
    "[--at SECONDS] [--size WxH] --out FILE.png";

// The level played as play-level plays it, pictured `options.atSeconds` after the last release.
int screenshotAfterShots(int level, const std::vector<zv::Vec2>& shots,
                         const zv::ScreenshotOptions& options) {
    std::unique_ptr<zv::HeadlessRunner> runner;
    std::string error;
    bool saved = false;
    LevelRunOptions run;
    run.stopAfterLastShot = options.atSeconds;
    run.onStart = [&] {
        runner = std::make_unique<zv::HeadlessRunner>(true, options.width, options.height);
        zv::AudioListener::openOutput(zv::AudioOutput::Silent);
        // Only the pictured frame is drawn: the level plays to it without drawing.
        zv::RenderSystem::get().setDrawing(false);
    };
    run.onEnd = [&] {
        // The picture shows the level as it stands now, without another step of game time.
        zv::RenderSystem::get().setDrawing(true);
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

}  // namespace

int runScreenshot(const Options& o, const std::vector<std::string>& args) {
    zv::ScreenshotOptions shot;
    int level = 0;
    std::vector<zv::Vec2> shots;
    std::optional<InputScript> script;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--scene" && hasValue) {
            shot.scene = args[++i];
        } else if (a == "--level" && hasValue) {
            int n = 0;
            if (!parseInt(args[++i], n) || n <= 0)
                return badArgs("screenshot", "--level needs a level number", kUsage);
            shot.scene = "LEVEL" + std::to_string(n);
            level = n;
        } else if (a == "--shot" && hasValue) {
            zv::Vec2 s;
            if (!parseShot(args[++i], s))
                return badArgs("screenshot", "--shot needs DX,DY in world units, each from -1000 to 1000",
                               kUsage);
            shots.push_back(s);
        } else if (a == "--at" && hasValue) {
            try {
                size_t used = 0;
                shot.atSeconds = std::stof(args[++i], &used);
                // Written so that "nan" fails too.
                if (used != args[i].size() || !(shot.atSeconds >= 0 && shot.atSeconds <= 600))
                    throw std::invalid_argument("");
            } catch (const std::exception&) {
                return badArgs("screenshot", "--at needs seconds between 0 and 600", kUsage);
            }
        } else if (a == "--size" && hasValue) {
            const std::string& v = args[++i];
            size_t x = v.find('x');
            if (x == std::string::npos || !parseInt(v.substr(0, x), shot.width) ||
                !parseInt(v.substr(x + 1), shot.height) || shot.width < 16 || shot.height < 16 ||
                shot.width > 7680 || shot.height > 4320)
                return badArgs("screenshot", "--size needs WIDTHxHEIGHT, e.g. 1920x1080", kUsage);
        } else if (a == "--world" && hasValue) {
            // The world the main menu would have picked: the level selection shows its pages.
            const std::string& w = args[++i];
            if (w != "N" && w != "D" && w != "S")
                return badArgs("screenshot", "--world needs N, D or S", kUsage);
            Global::world = w;
        } else if (a == "--out" && hasValue) {
            shot.outPng = args[++i];
        } else if (a == "--script" && hasValue) {
            try {
                script = InputScript::load(args[++i]);
            } catch (const std::exception& e) {
                return badArgs("screenshot", e.what(), kUsage);
            }
        } else {
            bool known = a == "--scene" || a == "--level" || a == "--shot" || a == "--world" || a == "--at" ||
                         a == "--size" || a == "--out" || a == "--script";
            return badArgs("screenshot", known ? a + " needs a value" : unexpectedArgument(a), kUsage);
        }
    }
    if (shot.scene.empty()) return badArgs("screenshot", "give --scene NAME or --level N", kUsage);
    if (shot.outPng.empty()) return badArgs("screenshot", "give --out FILE.png", kUsage);
    if (!shots.empty() && (level == 0 || shot.scene != "LEVEL" + std::to_string(level)))
        return badArgs("screenshot", "--shot plays a level: give --level N", kUsage);
    if (script && !shots.empty()) return badArgs("screenshot", "give either --script or --shot", kUsage);
    // A scripted player (taps, keys, pulls) brings the scene to the screen to picture; the --at
    // seconds count from the end of the script.
    if (script) {
        shot.onFrame = [&] {
            InputScript::Status status = script->advance();
            // A script that cannot reach its screen leaves no picture behind.
            if (status == InputScript::Status::Failed)
                throw std::runtime_error("input script failed: " + script->error());
            return status == InputScript::Status::Running;
        };
    }
    // A screenshot shows the player's progress but never changes it: it works on a copy of the store.
    openCopyOfProgress(o);
    ShopScript::loadSavedLook();
    shot.onStart = [] { zv::AudioListener::openOutput(zv::AudioOutput::Silent); };
    int rc = shots.empty() ? zv::runScreenshot(shot) : screenshotAfterShots(level, shots, shot);
    zv::AudioListener::closeOutput();
    zv::Prefs::close();
    return rc;
}

}  // namespace zorvane::cli

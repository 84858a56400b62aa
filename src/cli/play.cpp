// `zorvane [play] [--fullscreen]`: the game in a window, from the splash screen.

#include <iostream>
#include <optional>

#include "cli/commands.hpp"
#include "cli/input_script.hpp"
#include "device/notification_system.hpp"
#include "monetization/shop_script.hpp"
#include "platform/app/app.hpp"
#include "platform/app/window_settings.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/device/links.hpp"
#include "platform/device/message_box.hpp"
#include "platform/device/notifications.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_error.hpp"
#include "progress/game_settings.hpp"
#include "progress/main_menu_controller.hpp"

namespace zorvane::cli {

namespace {

/// The scene the game opens on.
constexpr const char* kFirstScene = "Splash";

constexpr const char* kUsage = "zorvane [--data-dir DIR] [--lang CODE] [--fullscreen] [--no-reminder]";

/// Opens the progress store for a run of the game; `notice` receives what the player is told once.
/// A damaged store has been kept aside and a new one started: the notice says where the old file
/// is. A store that cannot be opened for writing (a read-only home, a data folder that cannot be
/// made, no home at all): the game plays on an in-memory copy of whatever progress can be read,
/// and the notice says that progress will not be saved, and why.
void openStore(const Options& o, std::string& notice) {
    std::string why = o.dataDirProblem;
    if (why.empty()) {
        try {
            zv::Prefs::open(o.dataDir);
            return;
        } catch (const zv::StoreError& e) {
            if (e.wasRecovered()) {
                notice = e.what();
                std::cerr << "zorvane: " << notice << "\n";
                return;
            }
            why = e.what();
        }
    }
    openCopyOfProgress(o);
    notice = "Your progress will not be saved this time. " + why +
             " You can play on: the game keeps your progress until you close it.";
    std::cerr << "zorvane: " << notice << "\n";
}

}  // namespace

int runPlay(const Options& o, const std::vector<std::string>& args) {
    // Hidden options for end-to-end checks: --input-script FILE replays a scripted player,
    // --trace prints "scene NAME" whenever the active scene changes.
    bool fullscreen = o.fullscreen, trace = false, noReminder = o.noReminder;
    std::optional<InputScript> script;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--no-reminder") {
            noReminder = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--input-script" && i + 1 < args.size()) {
            try {
                script = InputScript::load(args[++i]);
            } catch (const std::exception& e) {
                return badArgs("play", e.what(), kUsage);
            }
        } else {
            return badArgs("play", unexpectedArgument(a), kUsage);
        }
    }
    if (std::string why = zv::displayProblem(); !why.empty()) {
        std::cerr << "zorvane: " << why << "\n";
        return 1;
    }
    // A player's session leaves its log lines in a small file too, for when something went wrong.
    zv::Log::openFile(zv::Log::defaultFolder());
    std::string storeNotice;
    openStore(o, storeNotice);
    // The player's skins show from the first level of the run, whether or not a shop opens in it.
    ShopScript::loadSavedLook();
    // The player's settings live beside the window's; a language given on the command line wins.
    GameSettings::load(zv::WindowSettings::defaultFolder(), !o.lang.empty());
    zv::AppOptions app;
    app.firstScene = kFirstScene;
    app.fullscreen = fullscreen || GameSettings::current.fullscreen;
    // The sound stops and goes on with the game clock, which stands still in the background.
    app.onFocusChange = [](bool focused) { zv::AudioSystem::setPaused(!focused); };
    app.onStart = [&storeNotice] {
        zv::AudioListener::openOutput(zv::AudioOutput::Device);
        // The saved progress could not be read, or cannot be written: the player sees why (and
        // where a damaged file was kept) before the game goes on.
        if (!storeNotice.empty()) zv::showWarning("Zorvane: saved progress", storeNotice);
    };
    // What the frames read and write, held by the frame callback: a browser's loop goes on after
    // this call's stack is gone.
    struct Scripted {
        std::optional<InputScript> script;
        bool trace = false;
        std::string lastScene;
        bool failed = false;
    };
    auto run = std::make_shared<Scripted>(Scripted{std::move(script), trace, {}, false});
    if (trace || run->script) {
        app.onFrame = [run] {
            if (run->trace && zv::SceneManager::activeSceneName() != run->lastScene) {
                run->lastScene = zv::SceneManager::activeSceneName();
                std::cout << "scene " << run->lastScene << std::endl;
            }
            if (!run->script) return true;
            switch (run->script->advance()) {
                case InputScript::Status::Quit:
                    return false;
                case InputScript::Status::Failed:
                    // Said at once: in a browser the run never returns to report it afterwards.
                    run->failed = true;
                    std::cerr << "zorvane: input script failed: " << run->script->error() << std::endl;
                    return false;
                default:
                    return true;
            }
        };
    }
    // A player's game reminds them through the desktop; a scripted run leaves the desktop alone.
    if (!run->script) zv::setNotificationService(zv::makeDesktopNotificationService());
    NotificationSystem::disabledForThisRun = noReminder;
    if (!GameSettings::current.reminder) NotificationSystem::setRemindersOn(false);
    MainMenuController::quitApplication = [] { zv::Application::quit(); };
    MainMenuController::openLink = [](const std::string& url) { zv::openLink(url); };
    int rc = zv::runWindowed(app);
    zv::AudioListener::closeOutput();
    zv::setNotificationService(nullptr);
    zv::Prefs::close();
    zv::Log::closeFile();
    if (run->failed) return 1;
    return rc;
}

}  // namespace zorvane::cli

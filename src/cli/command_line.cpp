// The `zorvane` command line: the options every command takes, then the command.
//
//   zorvane [--data-dir DIR] [--lang CODE] [--fullscreen] [--no-reminder] [--ads NETWORK]   play in a window
//   zorvane [--data-dir DIR] [--lang CODE] COMMAND [ARGS…]           a headless command
// Errors go to standard error; bad arguments exit with 2.

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/store/prefs.hpp"

#ifndef ZORVANE_VERSION
#define ZORVANE_VERSION "unknown"
#endif

namespace zorvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: zorvane [--data-dir DIR] [--lang CODE] [--ads NETWORK] [COMMAND [ARGS…]]\n"
    "commands:\n"
    "  (none)                                  play the game in a window [--fullscreen] [--no-reminder]\n"
    "  play-level N [--shot DX,DY]… [--json]   play level N headless with the given shots\n"
    "  solve N… [--json] [--stats]             search winning shots for levels (--stats: difficulty)\n"
    "  screenshot (--scene NAME | --level N) [--world N|D|S] [--at SECONDS] [--size WxH] --out FILE.png\n"
    "  prefs list | get KEY | set KEY INT | set-string KEY TEXT\n"
    "  check-scenes [FILE…]                    validate scene and template files\n"
    "options:\n"
    "  --data-dir DIR   the progress store's folder (default ~/.local/share/zorvane); play-level\n"
    "                   plays on a copy of the default one and saves nothing\n"
    "  --lang CODE      play in a language (en fr ar nl de it ja pl pt ru es tr zh, or any other code)\n"
    "  --ads NETWORK    house (the window's default), none (the headless commands' default) or\n"
    "                   script:FILE (scripted advertisement answers, for tests)\n"
    "  --help, --version\n";

int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "zorvane: " << problem << "\n";
    std::cerr << kUsage;
    return 2;
}

}  // namespace

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> all = {
        {"play", runPlay},                 // play.cpp: the window
        {"play-level", runPlayLevel},      // play_level.cpp
        {"solve", runSolve},               // solve.cpp
        {"screenshot", runScreenshot},     // screenshot.cpp
        {"prefs", runPrefs},               // prefs.cpp
        {"check-scenes", runCheckScenes},  // check_scenes.cpp
    };
    return all;
}

int runCommandLine(int argc, char** argv) {
    Options options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (rest.empty() && (a == "--help" || a == "-h")) {
            std::cout << kUsage;
            return 0;
        } else if (rest.empty() && a == "--version") {
            std::cout << "zorvane " << ZORVANE_VERSION << "\n";
            return 0;
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return usage("--data-dir needs a folder");
            options.dataDir = v;
            options.dataDirGiven = true;
        } else if (a == "--lang") {
            const char* v = value();
            if (!v || !*v) return usage("--lang needs a language code");
            options.lang = v;
        } else if (a == "--ads") {
            const char* v = value();
            if (!v || !*v) return usage("--ads needs house, none or script:FILE");
            options.ads = v;
        } else if (a == "--fullscreen" && rest.empty()) {
            options.fullscreen = true;
        } else if (a == "--no-reminder" && rest.empty()) {
            options.noReminder = true;
        } else if (rest.empty() && looksLikeOption(a)) {
            return usage(unexpectedArgument(a));  // an option before any command, or a mistyped one
        } else {
            rest.push_back(a);
        }
    }
    if (!options.lang.empty()) zv::setLanguageOverride(options.lang);
    if (options.dataDir.empty()) {
        // Without a home folder the game still plays (in memory); each command says what it can do.
        try {
            options.dataDir = zv::Prefs::defaultDataDir();
        } catch (const std::exception& e) {
            options.dataDirProblem = e.what();
        }
    }

    std::string name = rest.empty() ? "play" : rest.front();
    std::vector<std::string> args(rest.begin() + (rest.empty() ? 0 : 1), rest.end());
    auto it = commands().find(name);
    if (it == commands().end()) return usage("unknown command '" + name + "'");
    // The window plays with the house network; headless results stay free of advertisements.
    try {
        zv::AdNetwork::selectBackend(options.ads.empty() ? (name == "play" ? "house" : "none") : options.ads);
    } catch (const std::invalid_argument& e) {
        return usage(e.what());
    }
    try {
        return it->second(options, args);
    } catch (const std::exception& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace zorvane::cli

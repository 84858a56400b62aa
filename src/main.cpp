// zorvane: the game and its command line.
//
//   zorvane [--data-dir DIR] [--lang CODE] [--fullscreen]            play in a window
//   zorvane prefs list | get KEY | set KEY INT | set-string KEY TEXT   the progress store
//   zorvane check-scenes [FILE…]                                        validate scene files
// Errors go to standard error; bad arguments exit with 2.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/scene.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/store/prefs.hpp"
#include "progress/prefs_command.hpp"

namespace {

constexpr const char* kUsage =
    "usage: zorvane [--data-dir DIR] [--lang CODE] [COMMAND [ARGS…]]\n"
    "commands:\n"
    "  (none)                                  play the game in a window [--fullscreen]\n"
    "  play-level N [--shot DX,DY]… [--json]   play level N headless with the given shots\n"
    "  solve N… [--json]                       search winning shots for levels\n"
    "  screenshot (--scene NAME | --level N) [--at SECONDS] [--size WxH] --out FILE.png\n"
    "  prefs list | get KEY | set KEY INT | set-string KEY TEXT\n"
    "  check-scenes [FILE…]                    validate scene and template files\n"
    "options:\n"
    "  --data-dir DIR   the progress store's folder (default ~/.local/share/zorvane)\n"
    "  --lang CODE      play in a language (en fr ar nl de it ja pl pt ru es tr zh, or any other code)\n";

int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "zorvane: " << problem << "\n";
    std::cerr << kUsage;
    return 2;
}

int checkScenes(const zorvane::cli::Options&, const std::vector<std::string>& args) {
    std::vector<std::filesystem::path> files;
    for (const std::string& a : args) {
        if (!a.empty() && a[0] == '-') return usage("check-scenes: unknown option " + a);
        files.emplace_back(a);
    }
    if (files.empty()) {
        for (const char* dir : {"scenes", "prefabs"}) {
            std::error_code ec;
            for (auto& e : std::filesystem::directory_iterator(zv::Assets::path(dir), ec))
                if (e.path().extension() == ".json") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
    }
    int bad = 0;
    for (auto& f : files) {
        if (!std::filesystem::is_regular_file(f)) {
            std::cerr << f.string() << ": no such file\n";
            ++bad;
            continue;
        }
        for (const std::string& err : zv::checkSceneFile(f)) {
            std::cerr << err << "\n";
            ++bad;
        }
    }
    std::cout << files.size() - static_cast<size_t>(std::min<int>(bad, static_cast<int>(files.size())))
              << " of " << files.size() << " files are valid\n";
    return bad ? 1 : 0;
}

int prefs(const zorvane::cli::Options& o, const std::vector<std::string>& args) {
    return zorvane::runPrefsCommand(args, o.dataDir, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    zorvane::cli::Options options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        if (rest.empty() && (a == "--help" || a == "-h")) {
            std::cout << kUsage;
            return 0;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v || !*v) return usage("--data-dir needs a folder");
            options.dataDir = v;
        } else if (a == "--lang") {
            const char* v = value("--lang");
            if (!v || !*v) return usage("--lang needs a language code");
            options.lang = v;
        } else if (a == "--fullscreen" && rest.empty()) {
            options.fullscreen = true;
        } else {
            rest.push_back(a);
        }
    }
    if (!options.lang.empty()) zv::setLanguageOverride(options.lang);
    if (options.dataDir.empty()) {
        try {
            options.dataDir = zv::Prefs::defaultDataDir();
        } catch (const std::exception& e) {
            std::cerr << "zorvane: " << e.what() << "\n";
            return 1;
        }
    }

    std::map<std::string, zorvane::cli::Command> commands = {
        {"prefs", prefs},
        {"check-scenes", checkScenes},
    };
    zorvane::cli::addGameCommands(commands);

    std::string name = rest.empty() ? "play" : rest.front();
    std::vector<std::string> args(rest.begin() + (rest.empty() ? 0 : 1), rest.end());
    auto it = commands.find(name);
    if (it == commands.end()) return usage("unknown command '" + name + "'");
    try {
        return it->second(options, args);
    } catch (const std::exception& e) {
        std::cerr << "zorvane: " << e.what() << "\n";
        return 1;
    }
}

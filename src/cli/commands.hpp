#pragma once
// The commands of the `zorvane` executable, one file each under src/cli/. They read their words,
// call into the game and print what it did; the game knows nothing of them.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/args.hpp"

namespace zorvane {
struct LevelRunResult;
struct LevelSolution;
}  // namespace zorvane

namespace zorvane::cli {

/// The whole command line: the global options, then the command (the window when none is named).
/// Returns the process's exit code.
int runCommandLine(int argc, char** argv);

/// Every command by its name.
const std::map<std::string, Command>& commands();

/// `zorvane [play] [--fullscreen] [--no-reminder]`: the game in a window, from the splash screen.
int runPlay(const Options& options, const std::vector<std::string>& args);

/// `zorvane play-level N [--shot DX,DY]… [--json]`.
int runPlayLevel(const Options& options, const std::vector<std::string>& args);

/// `zorvane solve N… [--json] [--workers K] [--stats]`.
int runSolve(const Options& options, const std::vector<std::string>& args);

/// `zorvane screenshot (--scene NAME | --level N [--shot DX,DY]…) [--at S] [--size WxH] --out FILE.png`.
int runScreenshot(const Options& options, const std::vector<std::string>& args);

/// `zorvane check-scenes [FILE…]`.
int runCheckScenes(const Options& options, const std::vector<std::string>& args);

/// `zorvane prefs …` on standard output and standard error.
int runPrefs(const Options& options, const std::vector<std::string>& args);

/// Exit codes of runPrefsCommand.
enum PrefsExit : int {
    kPrefsOk = 0,          ///< done
    kPrefsStoreError = 1,  ///< the store could not be opened, read or written (message on err)
    kPrefsUsage = 2,       ///< bad arguments (usage on err); the store was not touched
    kPrefsNotSet = 3,      ///< `get` of a key that holds nothing (a note on err, nothing on out)
};

/// Runs `prefs list | get KEY | set KEY INT | set-string KEY TEXT`; args are the words after
/// "prefs". Opens the process-wide store in dataDir for the command and closes it afterwards.
///  - list: one "KEY VALUE" line per key, sorted by key; strings are quoted ("Y") so that they
///    differ from numbers, and a key with spaces, quotes or control characters is quoted too.
///  - get: the value alone on one line (a string unquoted).
///  - set / set-string: store the value, durable on return; prints nothing.
/// Returns one of PrefsExit.
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

/// A level run as one JSON object (level, result, stars, stored, thrown, count, target, title).
std::string formatLevelRunJson(const LevelRunResult& result);

/// A solution as one JSON object: level, won, stars, shots ([[dx, dy], …]).
std::string formatSolutionJson(const LevelSolution& solution);

}  // namespace zorvane::cli

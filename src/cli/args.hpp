#pragma once
// What the commands of the `zorvane` executable share: the options every command takes, and the
// small readers and messages of their arguments.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace zorvane::cli {

/// Options that every command takes.
struct Options {
    std::filesystem::path dataDir;  ///< the progress store's folder
    bool dataDirGiven = false;      ///< --data-dir was on the command line (dataDir is not the default)
    std::string dataDirProblem;     ///< why there is no default data folder (dataDir is empty then)
    std::string lang;               ///< --lang CODE, or empty for the system's language
    bool fullscreen = false;
    bool noReminder = false;  ///< --no-reminder: the run schedules no reminder and cancels pending ones
    std::string ads;                ///< --ads house|none|script:FILE, or empty for the command's default
};

/// A command: its arguments are the words after its name. Returns the exit code (2: bad arguments).
using Command = std::function<int(const Options&, const std::vector<std::string>&)>;

/// Reads a whole decimal number (an optional '-', digits, nothing else) into `out`.
bool parseInt(std::string_view text, int& out);

/// Reads a shot written "DX,DY" (world units) into `out`; false when it is not two finite numbers
/// within kMaxShotOffset.
bool parseShot(const std::string& text, zv::Vec2& out);
/// The largest offset either way a shot may give, in world units (a level is a few dozen wide).
inline constexpr float kMaxShotOffset = 1000.0f;

/// True for "-x" and "--x": a '-' before anything but a digit (which starts a negative number).
bool looksLikeOption(const std::string& arg);

/// What to say of an argument a command does not take: "unknown option '--x'" when it looks like
/// an option, "unexpected argument 'x'" otherwise.
std::string unexpectedArgument(const std::string& arg);

/// Opens an in-memory copy of the player's progress in `options.dataDir` (an empty store when there
/// is none): a command that plays shows the player's progress and never changes it.
void openCopyOfProgress(const Options& options);

/// Prints "zorvane COMMAND: PROBLEM" and "usage: USAGE" on standard error; returns 2, the exit
/// code of bad arguments.
int badArgs(const std::string& command, const std::string& problem, const std::string& usage);

}  // namespace zorvane::cli

#pragma once
// The commands of the `zorvane` executable that the game's modules provide.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorvane::cli {

/// Options that every command takes.
struct Options {
    std::filesystem::path dataDir;  ///< the progress store's folder
    std::string lang;               ///< --lang CODE, or empty for the system's language
    bool fullscreen = false;
};

/// A command: its arguments are the words after its name. Returns the exit code (2: bad arguments).
using Command = std::function<int(const Options&, const std::vector<std::string>&)>;

/// Adds the game's commands (play, play-level, solve, screenshot) to `commands`.
void addGameCommands(std::map<std::string, Command>& commands);

}  // namespace zorvane::cli

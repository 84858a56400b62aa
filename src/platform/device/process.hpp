#pragma once
// Running the desktop's own programs (the service manager, the mail composer). Every program gets an
// argument vector and is found on PATH; no shell ever sees an argument.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zv {

/// What a finished program left behind.
struct ProgramResult {
    int exitCode = -1;   ///< its exit status; -1 when it was killed by a signal or timed out
    std::string output;  ///< what it wrote on standard output (standard error is dropped)
};

/// The full path of program `name` on PATH (or `name` itself when it is a path to an executable
/// file); nullopt when there is none.
std::optional<std::string> findProgram(const std::string& name);

/// Runs argv[0] with the arguments argv[1..], waits for it to end and returns its status and
/// standard output. A program still running after `timeout` is killed. nullopt when it could not
/// be started at all (not found, not executable, empty argv).
std::optional<ProgramResult> runProgram(const std::vector<std::string>& argv,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

/// Starts argv[0] with the arguments argv[1..] and does not wait for it (a mail composer stays open
/// as long as the player writes). Returns false when it could not be started.
bool startProgram(const std::vector<std::string>& argv);

}  // namespace zv

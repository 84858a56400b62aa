#pragma once
// Plain-text diagnostics on the engine's log: every line goes to standard error (standard output
// carries only results) and, once a file is opened, to a small log file as well.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zv {

class Log {
  public:
    /// Writes one line.
    static void info(std::string_view line);
    /// Writes one line marked as a warning.
    static void warning(std::string_view line);
    /// Writes one line marked as an error.
    static void error(std::string_view line);
    /// Sends every line to `sink` instead of standard error and the file (null restores them).
    static void setSink(std::function<void(std::string_view)> sink);
    /// Drops every line (the solver's thousands of attempts would drown the log).
    static void setQuiet(bool quiet);

    /// $XDG_STATE_HOME/zorvane, else ~/.local/state/zorvane; empty when neither can be found.
    static std::filesystem::path defaultFolder();
    /// Also writes every line to `folder`/zorvane.log, created when missing. The file stays
    /// small: once it passes `maxBytes` it becomes zorvane.log.1 (replacing the older one) and a
    /// new file starts, so at most about twice `maxBytes` are kept. False (and standard error
    /// only) when the folder or file cannot be written, as on a read-only home.
    static bool openFile(const std::filesystem::path& folder, std::uintmax_t maxBytes = 256 * 1024);
    /// Closes the log file; standard error goes on.
    static void closeFile();
};

}  // namespace zv

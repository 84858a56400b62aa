#pragma once
// Plain-text diagnostics on the engine's log (standard error unless a sink is set).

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
    /// Sends every line to `sink` instead of standard error (null restores standard error).
    static void setSink(std::function<void(std::string_view)> sink);
    /// Drops every line (headless tools keep standard output clean).
    static void setQuiet(bool quiet);
};

}  // namespace zv

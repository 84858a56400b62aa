#pragma once
// Runs the built `zorvane` executable the way a player or a tool would, for tests of the command
// line and end-to-end runs. Include as "support/run_zorvane.hpp".

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zorvane::testing {

/// What a run of the executable left behind.
struct ZorvaneRun {
    int code = -1;    ///< exit code; -1 when it could not start or was killed by a signal
    std::string out;  ///< standard output
    std::string err;  ///< standard error
    /// Both streams, output first, for failure messages.
    std::string all() const { return out + err; }
};

/// Environment for a child that opens a real window. SDL's X11 backend loads and unloads system
/// libraries whose allocations the leak checker of sanitizer builds can neither name nor suppress;
/// window runs check behaviour, and the rest of the suite checks our own code for leaks.
inline const char* kWindowChildEnv = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0";

/// Runs `prefix zorvane args` through the shell (`prefix`: environment settings, xvfb-run, timeout).
inline ZorvaneRun runZorvane(const std::string& args, const std::string& prefix = "") {
    char errPath[] = "/tmp/zv_run_err_XXXXXX";
    const int fd = ::mkstemp(errPath);
    ZorvaneRun r;
    if (fd < 0) return r;
    ::close(fd);
    const std::string cmd = prefix + (prefix.empty() ? "" : " ") + "'" + ZORVANE_EXE + "' " + args + " 2>'" + errPath + "'";
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        const int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::stringstream err;
    err << std::ifstream(errPath).rdbuf();
    r.err = err.str();
    std::remove(errPath);
    return r;
}

/// True when `tool` is on the PATH.
inline bool haveTool(const std::string& tool) {
    return std::system(("command -v '" + tool + "' >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace zorvane::testing

#pragma once
// Runs the zorvane executable of this build as a tool would, for the tests of this folder.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace levels_test {

/// What a run printed and how it ended.
struct Ran {
    int code = -1;    ///< exit code, -1 when it did not exit normally
    std::string out;  ///< standard output (and standard error when asked for)
};

/// Runs `zorvane ARGS`; standard error joins the output when `withErrors`, else it is dropped.
inline Ran runZorvane(const std::string& args, bool withErrors) {
    std::string cmd = std::string(ZORVANE_EXE) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    Ran r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace levels_test

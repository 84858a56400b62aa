#include "platform/engine/log.hpp"

#include <cstdio>
#include <string>

namespace zv {

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
bool g_quiet = false;

void write(std::string_view prefix, std::string_view line) {
    if (g_quiet && !sink()) return;
    std::string full(prefix);
    full += line;
    if (sink()) {
        sink()(full);
        return;
    }
    std::fprintf(stderr, "%s\n", full.c_str());
}
}  // namespace

void Log::info(std::string_view line) { write("", line); }
void Log::warning(std::string_view line) { write("warning: ", line); }
void Log::error(std::string_view line) { write("error: ", line); }
void Log::setSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }
void Log::setQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace zv

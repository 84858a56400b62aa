#include "platform/engine/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/engine/user_folders.hpp"

namespace zv {

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
bool g_quiet = false;

// The open log file, its path, the size it may reach and what it holds now.
struct LogFile {
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t maxBytes = 0;
    std::uintmax_t written = 0;
};
LogFile& logFile() {
    static LogFile f;
    return f;
}

// Moves a full log aside (one older generation is kept) and opens a fresh file; null on failure.
std::FILE* startFile(LogFile& f, bool rotate) {
    std::error_code ec;
    if (rotate) {
        std::filesystem::path old = f.path;
        old += ".1";
        std::filesystem::rename(f.path, old, ec);
    }
    f.written = rotate ? 0 : std::filesystem::file_size(f.path, ec);
    if (ec) f.written = 0;
    return std::fopen(f.path.c_str(), "a");
}

void writeFile(const std::string& line) {
    LogFile& f = logFile();
    if (!f.file) return;
    if (f.written >= f.maxBytes) {
        std::fclose(f.file);
        f.file = startFile(f, true);
        if (!f.file) return;
    }
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (gmtime_r(&now, &tm)) std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &tm);
    const int n = std::fprintf(f.file, "%s%s\n", stamp, line.c_str());
    if (n > 0) f.written += static_cast<std::uintmax_t>(n);
    std::fflush(f.file);
}

void write(std::string_view prefix, std::string_view line) {
    if (g_quiet && !sink()) return;
    std::string full(prefix);
    full += line;
    if (sink()) {
        sink()(full);
        return;
    }
    std::fprintf(stderr, "%s\n", full.c_str());
    writeFile(full);
}
}  // namespace

void Log::info(std::string_view line) {
    write("", line);
}
void Log::warning(std::string_view line) {
    write("warning: ", line);
}
void Log::error(std::string_view line) {
    write("error: ", line);
}
void Log::setSink(std::function<void(std::string_view)> s) {
    sink() = std::move(s);
}
void Log::setQuiet(bool quiet) {
    g_quiet = quiet;
}

std::filesystem::path Log::defaultFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // Relative values of the variable are invalid and ignored, as the base directory rules ask.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "zorvane";
    const std::filesystem::path home = homeFolder();
    if (!home.empty()) return home / ".local" / "state" / "zorvane";
    return {};
}

bool Log::openFile(const std::filesystem::path& folder, std::uintmax_t maxBytes) {
    closeFile();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    LogFile& f = logFile();
    f.path = folder / "zorvane.log";
    f.maxBytes = maxBytes;
    // A file left larger than the limit by an earlier run is moved aside before this run writes.
    f.file = startFile(f, std::filesystem::file_size(f.path, ec) >= maxBytes && !ec);
    return f.file != nullptr;
}

void Log::closeFile() {
    LogFile& f = logFile();
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
}

}  // namespace zv

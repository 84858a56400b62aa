/*
 * Turns command-line words into numbers and shots, words the messages for bad ones, and opens the
 * progress copy that a command works on. The readers report failure by returning false, and
 * badArgs supplies the exit code.
 */
#include "cli/args.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>

#include "platform/compat/charconv.hpp"
#include "platform/store/prefs.hpp"

namespace zorvane::cli {

// On false, `out` may already have changed: "12x" stores 12 before the trailing letter is noticed.
bool parseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool parseShot(const std::string& text, zv::Vec2& out) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    auto number = [](std::string_view s, float& v) {
        if (s.empty()) return false;
        auto [end, ec] = zv::floatFromChars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v) &&
               std::fabs(v) <= kMaxShotOffset;
    };
    std::string_view all(text);
    // "3,-2" gives x 3 and y -2. A second comma fails, since it stays in the y text; by then x has
    // been written.
    return number(all.substr(0, comma), out.x) && number(all.substr(comma + 1), out.y);
}

bool looksLikeOption(const std::string& arg) {
    // A lone "-" and "-5" are not options, but "-.5" is. The cast keeps isdigit defined for
    // negative char values.
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
}

std::string unexpectedArgument(const std::string& arg) {
    if (looksLikeOption(arg)) return "unknown option '" + arg + "'";
    return "unexpected argument '" + arg + "'";
}

void openCopyOfProgress(const Options& options) {
    if (options.dataDir.empty())
        zv::Prefs::openInMemory();
    else
        zv::Prefs::openCopyOf(options.dataDir);
}

int badArgs(const std::string& command, const std::string& problem, const std::string& usage) {
    std::cerr << "zorvane " << command << ": " << problem << "\nusage: " << usage << "\n";
    return 2;
}

}  // namespace zorvane::cli

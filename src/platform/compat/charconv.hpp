#pragma once
// Floats to and from text as std::to_chars and std::from_chars do (no locale; reading takes no
// leading space or '+'). The browser toolchain's libc++ (13) has them for integers only: there the
// C library's printf and strtof do the work, held to the same results.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zv {

/// std::from_chars(first, last, value) for a float in the general format.
inline std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::from_chars(first, last, value);
#else
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtof also takes leading space, a '+', hexadecimal and (in other locales) a decimal comma.
    const bool digitOrPoint = p != last && ((*p >= '0' && *p <= '9') || *p == '.');
    const bool word = p != last && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
    const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if ((!digitOrPoint && !word) || hex) return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // strtof wants a terminated string
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
#endif
}

/// std::to_chars(first, last, value): the shortest decimal that reads back as the same float.
inline std::to_chars_result floatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::to_chars(first, last, value);
#else
    char text[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {  // 9 significant digits always read back
        n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = text[i];
    return {first + n, std::errc()};
#endif
}

}  // namespace zv

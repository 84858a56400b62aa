#pragma once
// What the store's fuzz target feeds the progress store, shared with the test that replays every
// input that ever crashed it (tests/fuzz/). One input is a key, a zero byte and a text value (an
// input without a zero byte is a key alone, stored as an integer): whatever the bytes, the value
// reads back exactly, under its kind, and the listing shows it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/store/prefs.hpp"

namespace zv_fuzz {

/// Stores one input in the open store and reads it back; false when anything read back differs.
inline bool storeValueRoundTrips(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = bytes.find('\0');
    const std::string key(bytes.substr(0, zero));
    if (key.empty()) return true;  // the command line refuses empty keys before the store sees them
    if (zero == std::string_view::npos) {
        const int value = static_cast<int>(std::hash<std::string>{}(key));
        zv::Prefs::setInt(key, value);
        if (zv::Prefs::getInt(key, value + 1) != value || zv::Prefs::getString(key)) return false;
    } else {
        const std::string value(bytes.substr(zero + 1));
        zv::Prefs::setString(key, value);
        const auto back = zv::Prefs::getString(key);
        if (!back || *back != value || zv::Prefs::getInt(key, 7) != 7) return false;
    }
    bool listed = false;
    for (const auto& e : zv::Prefs::list()) listed = listed || e.key == key;
    return listed && zv::Prefs::hasKey(key);
}

}  // namespace zv_fuzz

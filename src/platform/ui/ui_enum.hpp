#pragma once
// Internal to the UI module: reading an enumeration field by name ("Sliced") or by number (1).

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/engine/registry.hpp"

namespace zv {

/// Reads `j` as one of `values`, by name or by the value's number; anything else is a load error.
template <class E>
void readUiEnum(const Json& j, E& v, std::initializer_list<std::pair<const char*, E>> values,
                LoadContext& c) {
    std::string names;
    for (auto& [name, value] : values) {
        if ((j.is_string() && j.get<std::string>() == name) ||
            (j.is_number_integer() && j.get<std::int64_t>() == static_cast<std::int64_t>(value))) {
            v = value;
            return;
        }
        names += names.empty() ? "" : ", ";
        names += name;
    }
    c.fail("expected one of " + names + " (or its number), found " + excerpt(j));
}

}  // namespace zv

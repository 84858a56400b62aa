#pragma once
// What the input-script fuzz target feeds the scripted player's parser, shared with the test that
// replays every input that ever crashed it (tests/fuzz/). Whatever the bytes, the parser either
// reads steps or refuses the script with a message that names the source and the line.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "cli/input_script.hpp"

namespace zv_fuzz {

/// Parses one input; false when the parser fails in any way but a clear refusal.
inline bool inputScriptParsesOrRefuses(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        zorvane::InputScript::parse(text, "fuzz");
        return true;
    } catch (const std::runtime_error& e) {
        return std::string(e.what()).rfind("fuzz:", 0) == 0;
    }
}

}  // namespace zv_fuzz

// libFuzzer target: the scripted player's parser (play --input-script FILE).
#include "fuzz/input_script_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!zv_fuzz::inputScriptParsesOrRefuses(data, size)) __builtin_trap();
    return 0;
}

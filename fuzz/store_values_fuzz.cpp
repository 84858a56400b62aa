// libFuzzer target: keys and text values of the progress store, written and read back.
#include "fuzz/store_values_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh store now and then keeps each run's listing short.
    static int runs = 0;
    if (runs++ % 256 == 0) zv::Prefs::openInMemory();
    if (!zv_fuzz::storeValueRoundTrips(data, size)) __builtin_trap();
    return 0;
}

#pragma once
// A file layer under the progress store that plays power cuts, for tests. Everything the store
// writes reaches the files at once, as the kernel's cache would hold it; only a sync makes it
// durable. A cut, after a chosen number of writes and syncs, fails that operation and every one
// after it (the machine is off), and powerOn() then throws away whatever was written to each file
// since its last sync, as a disk that lost its cache would, before the store is opened again.
//
// The files' sync calls are recorded, not passed on: the disk here is the model, which also keeps
// a run of thousands of cuts fast. Lock and shared-memory calls pass through unchanged.

#include <cstdint>

namespace zv {

class PowerCutVfs {
  public:
    /// Makes the layer the default for every store opened from now on.
    static void install();
    /// Puts the system's own layer back as the default.
    static void uninstall();
    /// Counts writes and syncs from zero again and cuts the power at operation number `at` (1 is
    /// the first); 0 never cuts.
    static void arm(std::int64_t at);
    /// The writes and syncs done since the last arm().
    static std::int64_t operations();
    /// True once the power is cut.
    static bool isCut();
    /// Throws away every write since each file's last sync and turns the power back on. Call it
    /// with the store closed.
    static void powerOn();
};

}  // namespace zv

// The browser keeps the player's files (progress store, settings) in memory; the page mounts
// IndexedDB over their folders and copies them there. Every committed write of the progress store
// is copied at once, so a result survives closing the tab right after it.

#include <emscripten.h>

#include "platform/store/prefs.hpp"

namespace zv {
namespace {
void copyToLastingStorage() {
    EM_ASM(if (Module.zvPersist) Module.zvPersist(););
}

[[maybe_unused]] const bool registered = [] {
    Prefs::setCommitListener(copyToLastingStorage);
    return true;
}();
}  // namespace
}  // namespace zv

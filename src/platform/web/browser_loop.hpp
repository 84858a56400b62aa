#pragma once
// The browser owns the main loop: a page may not block. The game's frame runs as one callback per
// display refresh, and the call that starts it never returns to its caller.

#include <functional>

namespace zv {

/// Runs `frame` once per animation frame until it returns false, then stops the loop and tells the
/// page (its `Module.onGameEnded`, when it has one). Never returns: the caller's stack frame stays
/// as it is, so what the callback captures by reference stays valid.
[[noreturn]] void runBrowserLoop(std::function<bool()> frame);

}  // namespace zv

/*
 * Keeps one process-wide quit flag that callers raise, poll and clear.
 */
#include "platform/engine/application.hpp"

namespace zv {

namespace {
bool g_quit = false;
}

void Application::quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::clearQuit() { g_quit = false; }

}  // namespace zv

/*
 * Keeps a pointer to the attached window and forwards fullscreen requests to it, answering false
 * while there is none.
 */
#include "platform/app/display.hpp"

#include "platform/app/window.hpp"

namespace zv {

namespace {
Window* current = nullptr;
}

bool Display::hasWindow() {
    return current != nullptr;
}

bool Display::isFullscreen() {
    return current && current->fullscreen();
}

bool Display::setFullscreen(bool on) {
    if (!current) return false;
    if (current->fullscreen() != on) current->toggleFullscreen();
    return true;
}

void Display::attach(Window* window) {
    current = window;
}

// Leaves a window attached since then in place.
void Display::detach(Window* window) {
    if (current == window) current = nullptr;
}

}  // namespace zv

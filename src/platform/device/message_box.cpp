/*
 * Shows a blocking SDL warning box, except without a video driver or under the dummy and offscreen
 * ones, where no player could close it.
 */
#include "platform/device/message_box.hpp"

#include <SDL.h>

#include <cstring>
#include <string>

namespace zv {

bool showWarning(std::string_view title, std::string_view text) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return false;
    const std::string t(title), m(text);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, t.c_str(), m.c_str(), nullptr) == 0;
}

}  // namespace zv

/*
 * Passes a short text to SDL's clipboard or to a mail program, and reports failure as false or
 * nullopt. One function-local slot holds a replacement composer; while it is set, xdg-email is not
 * started.
 */
#include "platform/device/share.hpp"

#include <SDL.h>

#include "platform/device/process.hpp"
#include "platform/engine/log.hpp"

namespace zv {

namespace {
std::function<bool(const std::string&, const std::string&)>& composer() {
    static std::function<bool(const std::string&, const std::string&)> c;
    return c;
}
}  // namespace

bool setClipboardText(std::string_view text) {
    // A string_view need not end in a zero, which SDL expects, hence the copy.
    const std::string t(text);
    if (SDL_SetClipboardText(t.c_str()) != 0) {
        Log::warning(std::string("could not copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> clipboardText() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* t = SDL_GetClipboardText();
    if (!t) return std::nullopt;
    std::string s(t);
    // SDL allocated this text, so SDL_free must release it once it is copied.
    SDL_free(t);
    return s;
}

bool composeMail(std::string_view subject, std::string_view body) {
    const std::string s(subject), b(body);
    if (composer()) return composer()(s, b);
    // Success means the program was started, not that a mail was sent.
    if (!startProgram({"xdg-email", "--utf8", "--subject", s, "--body", b})) {
        Log::warning("cannot write an e-mail here: xdg-email is missing");
        return false;
    }
    return true;
}

void setMailComposer(std::function<bool(const std::string&, const std::string&)> c) {
    composer() = std::move(c);
}

}  // namespace zv

/*
 * Checks a link, then passes it to the installed opener or, without one, to SDL. The check comes
 * first either way, so a replacement opener receives accepted addresses only.
 */
#include "platform/device/links.hpp"

#include <SDL.h>

#include "platform/engine/log.hpp"

namespace zv {

namespace {
// Built on first use, so it is ready even for a call during static initialisation.
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> o;
    return o;
}
}  // namespace

bool isOpenableLink(std::string_view url) {
    auto startsWith = [&](std::string_view p) { return url.substr(0, p.size()) == p; };
    std::string_view rest;
    if (startsWith("https://")) rest = url.substr(8);
    else if (startsWith("http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // As unsigned char, UTF-8 bytes from 0x80 up stay above 0x20; as negative chars they would be
    // refused.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7f) return false;
    return true;
}

bool openLink(std::string_view url) {
    std::string u(url);
    if (!isOpenableLink(u)) {
        Log::warning("refused to open a link that is not a web address: '" + u + "'");
        return false;
    }
    if (opener()) return opener()(u);
    // SDL hands the address to the desktop's opener as one argument; no shell sees it.
    if (SDL_OpenURL(u.c_str()) != 0) {
        Log::warning("could not open " + u + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void setLinkOpener(std::function<bool(const std::string&)> o) { opener() = std::move(o); }

}  // namespace zv

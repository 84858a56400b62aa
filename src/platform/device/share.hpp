#pragma once
// What a desktop can do with a short text the player wants to pass on: put it on the clipboard or
// hand it to the mail composer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

/// Puts `text` on the desktop's clipboard. False (and logged) when there is no clipboard to use.
bool setClipboardText(std::string_view text);
/// The clipboard's text; nullopt when there is none or no clipboard.
std::optional<std::string> clipboardText();

/// Opens the desktop's mail composer (xdg-email) with `subject` and `body` filled in. False (and
/// logged) when no composer can be started.
bool composeMail(std::string_view subject, std::string_view body);
/// Replaces the mail composer (tests); null restores the desktop's.
void setMailComposer(std::function<bool(const std::string& subject, const std::string& body)> composer);

}  // namespace zv

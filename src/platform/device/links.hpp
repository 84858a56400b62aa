#pragma once
// Opening web and store pages in the system's browser.

#include <functional>
#include <string>
#include <string_view>

namespace zv {

/// True for the links the game may hand to the system: http:// and https:// addresses without
/// spaces or control characters. Anything else (file:, javascript:, a bare path) is refused.
bool isOpenableLink(std::string_view url);

/// Opens `url` in the system's browser. Refused links and failures are logged and return false.
bool openLink(std::string_view url);

/// Replaces the system's opener (headless runs and tests record links instead of opening them);
/// null restores the system's.
void setLinkOpener(std::function<bool(const std::string&)> opener);

}  // namespace zv

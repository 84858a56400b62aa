// Device services a web page has not got: no programs to start and no reminder service. The game
// goes on without them, as on a desktop where they are missing.

#include "platform/device/notifications.hpp"
#include "platform/device/process.hpp"
#include "platform/engine/log.hpp"

namespace zv {

std::optional<std::string> findProgram(const std::string&) {
    return std::nullopt;
}

std::optional<ProgramResult> runProgram(const std::vector<std::string>&, std::chrono::milliseconds) {
    return std::nullopt;
}

bool startProgram(const std::vector<std::string>&) {
    return false;
}

std::unique_ptr<NotificationService> makeDesktopNotificationService() {
    Log::info("reminders are unavailable in the browser");
    return makeNullNotificationService();
}

}  // namespace zv
